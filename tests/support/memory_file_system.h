#pragma once
#include <memory>
#include <string>
#include <vector>

#include "transcript/file_system.h"

namespace volmi {

// A file system of one file kept in memory, whose operations can be made to
// fail with chosen errors: creating the file, or every write after the
// first few.
class MemoryFileSystem : public FileSystem {
public:
    std::string createdName;          // the name of the file last created
    std::string contents;             // what the file holds
    std::vector<std::string> writes;  // each write as it was handed over
    int createError = 0;
    int writeError = 0;
    int writesBeforeFailure = 0;

    int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) override {
        if (createError) return createError;
        createdName = name;
        contents.clear();
        file = std::make_unique<File>(*this);
        return 0;
    }

private:
    struct File : WritableFile {
        explicit File(MemoryFileSystem& owner) : owner(owner) {}
        int write(const char* data, std::size_t size) override {
            if (owner.writeError && owner.writesBeforeFailure-- <= 0) return owner.writeError;
            owner.contents.append(data, size);
            owner.writes.emplace_back(data, size);
            return 0;
        }
        int close() override { return 0; }
        MemoryFileSystem& owner;
    };
};

}  // namespace volmi
