/*
 * Creates or empties a file and hands the caller an object that owns its descriptor, with 0 for
 * success and an errno value for a failed open or close. The destructor drops the result of
 * close(), so a caller who needs it must call close() first.
 */
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/write_all.h"
#include "transcript/file_system.h"

namespace volmi {
namespace {

class PosixFile : public WritableFile {
public:
    explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
    ~PosixFile() override { close(); }
    // The descriptor has one owner, which closes it.
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    int write(const char* data, std::size_t size) override { return writeAll(descriptor_, data, size); }

    int close() override {
        if (descriptor_ < 0) return 0;
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        // An interrupted close counts as done: Linux has already freed the descriptor, and a retry
        // could close another file's.
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int descriptor_;
};

}  // namespace

int PosixFileSystem::createFile(const std::string& name, std::unique_ptr<WritableFile>& file) {
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    file = std::make_unique<PosixFile>(descriptor);
    return 0;
}

}  // namespace volmi
