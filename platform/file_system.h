#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace volmi {

// A file open for writing. Calls return 0 on success or the errno of the
// failure; a write either hands all its bytes to the system or fails.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual int write(const char* data, std::size_t size) = 0;
    virtual int close() = 0;
};

// What createFile returns, in place of an errno, when another run holds the
// file. No errno is negative.
constexpr int FileInUse = -1;

// The one file-system operation the program needs: create a file in the
// current directory, or empty it when it exists, and keep it for this run
// alone. Returns 0, an errno, or FileInUse (the file is left as it was).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) = 0;
};

}  // namespace volmi
