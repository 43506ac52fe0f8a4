#include "unix/posix/posix_stream.h"

#include <errno.h>
#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include "unix/posix/posix_retry.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_wait.h"
#include "unix/posix/posix_write_all.h"

namespace volmi {
namespace {

// Blocks SIGINT for as long as it lives, so that the break cannot slip in
// between the test of its flag and the wait (pselect unblocks it atomically).
class InterruptBlock {
public:
    InterruptBlock() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, &previous_);
    }
    ~InterruptBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptBlock(const InterruptBlock&) = delete;
    InterruptBlock& operator=(const InterruptBlock&) = delete;
    const sigset_t& previous() const { return previous_; }

private:
    sigset_t previous_;
};

}  // namespace

bool PosixStream::inputWaiting() {
    DescriptorWait in{inputFd_, false, false};
    return retryInterrupted([&] { return waitForDescriptors(&in, 1, 0); }) > 0;
}

void PosixStream::armBreak() { volmi::armBreak(); }

void PosixStream::disarmBreak() { volmi::disarmBreak(); }

bool PosixStream::waitForInputOrBreak() {
    InterruptBlock block;
    for (;;) {
        if (breakRequested()) return true;
        // pselect, not poll: only it sets the mask for the wait alone, on
        // every POSIX system. (The input is standard input, well below
        // FD_SETSIZE.)
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(inputFd_, &readable);
        const int ready =
            ::pselect(inputFd_ + 1, &readable, nullptr, nullptr, nullptr, &block.previous());
        if (ready > 0) return false;
        if (ready < 0 && errno != EINTR) return false;  // let the read report it
    }
}

StreamDevice::Read PosixStream::read(std::string& into) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            return Read::Got;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // An input left non-blocking by whoever started the program: wait
            // for it here rather than spin. The break ends the wait.
            DescriptorWait in{inputFd_, false, false};
            if (waitForDescriptors(&in, 1, -1) < 0 && errno == EINTR && breakRequested()) {
                return Read::Nothing;
            }
            continue;
        }
        if (got == 0) return Read::End;
        // At a terminal EIO is the hang-up (or a read from the background
        // with SIGTTIN ignored): the end. Anything else, through a pipe or a
        // file, is the input failing.
        const int error = errno;
        if (error == EIO && ::isatty(inputFd_) == 1) return Read::End;
        readError_ = error;
        return Read::Failed;
    }
}

int PosixStream::write(const std::string& bytes) {
    return writeAll(outputFd_, bytes.data(), bytes.size());
}

}  // namespace volmi
