#include "unix/posix/posix_file_system.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "unix/posix/posix_fcntl.h"
#include "unix/posix/posix_retry.h"
#include "unix/posix/posix_write_all.h"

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
    // whole, so it is emptied only once it is ours. Opened without blocking:
    // a FIFO that nobody reads is refused at once (ENXIO), not waited on.
    // Each step is made again when a signal interrupts it (a resize while a
    // network or FUSE file system answers).
    const int descriptor = retryInterrupted([&] {
        return ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    });
    if (descriptor < 0) return errno;
    auto opened = std::make_unique<PosixFile>(descriptor);
    const int flags = retryInterrupted([&] { return ::fcntl(descriptor, F_GETFL); });
    if (flags < 0 ||
        retryInterrupted([&] { return ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK); }) != 0)
        return errno;
    struct stat found {};
    if (retryInterrupted([&] { return ::fstat(descriptor, &found); }) != 0) return errno;
    // Only a regular file has lines to lose or to empty: a device (a link to
    // /dev/null, the user's way to keep no transcript) or a FIFO is written
    // as it is, and one shared by every run is never locked.
    if (S_ISREG(found.st_mode)) {
        const int locked = retryInterrupted([&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); });
        // Where the file system has no locks (ENOLCK: NFS without its lock
        // service, some FUSE file systems) the run goes on unlocked: the lock
        // only guards against a second run in the same folder.
        if (locked != 0 && errno != ENOLCK) return errno == EWOULDBLOCK ? FileInUse : errno;
        if (retryInterrupted([&] { return ::ftruncate(descriptor, 0); }) != 0) return errno;
    }
    file = std::move(opened);
    return 0;
}

}  // namespace volmi
