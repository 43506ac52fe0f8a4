#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace volmi {
namespace {

class PosixFile : public WritableFile {
public:
    explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
    ~PosixFile() override { close(); }
    // The descriptor has one owner, which closes it.
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    int write(const char* data, std::size_t size) override {
        return writeAll(descriptor_, data, size);
    }

    int close() override {
        if (descriptor_ < 0) return 0;
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int descriptor_;
};

}  // namespace

int PosixFileSystem::createFile(const std::string& name, std::unique_ptr<WritableFile>& file) {
    // Not truncated at open: a file that another run is writing must be left
    // whole, so it is emptied only once it is ours.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    auto opened = std::make_unique<PosixFile>(descriptor);
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) return errno == EWOULDBLOCK ? FileInUse : errno;
    if (::ftruncate(descriptor, 0) != 0) return errno;
    file = std::move(opened);
    return 0;
}

}  // namespace volmi
