#include "unix/posix/posix_terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "unix/posix/posix_fcntl.h"
#include "unix/posix/posix_wait.h"

namespace volmi {
namespace {

// Two stores: the one armed, which a handler may read at any moment, and
// the other, filled by the next arming (allocating as it needs: the bytes
// a terminfo entry gives have no bound) and then made the armed one in a
// single step. A store's storage grows and is never given back, so arming
// again at the same size allocates nothing.
struct RestoreStore {
    int outputFd = -1;
    int terminalFd = -1;
    termios savedMode{};
    std::vector<char> bytes;  // the common part, then each row's placement
    std::size_t commonSize = 0;
    std::size_t placementStart[RestoreRowCount + 1] = {};
};

RestoreStore stores[2];
volatile sig_atomic_t active = 0;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t restoreRow = 0;

// How long the restore waits, in all, for a terminal that has stopped
// reading (its output held by Ctrl+S, a window nobody reads): a signal must
// end the run all the same.
constexpr int RestoreWaitMs = 1000;
constexpr int RestoreWaitStepMs = 100;

// Runs in a signal handler, so it can neither report an error nor wait
// for ever: writes the bytes without blocking for longer than the wait left
// (in milliseconds, spent as it goes), made again only where a signal cut a
// write short; false when some were left unwritten. The descriptor is
// non-blocking meanwhile, as it was found afterwards.
bool boundedWriteInSignalHandler(int fd, const char* bytes, std::size_t size, int& waitLeftMs) {
    const int flags = ::fcntl(fd, F_GETFL);
    const bool madeNonBlocking =
        flags != -1 && (flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
    bool whole = true;
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written >= 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (errno == EINTR) {
            // made again
        } else if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitLeftMs > 0) {
            const int step = std::min(waitLeftMs, RestoreWaitStepMs);
            // Through the one wait that serves terminals on every system
            // (macOS's poll does not take them); poll and select are both
            // safe in a signal handler.
            DescriptorWait out{fd, true, false};
            waitForDescriptors(&out, 1, step);
            waitLeftMs -= step;
        } else {
            whole = false;
            break;
        }
    }
    if (madeNonBlocking) ::fcntl(fd, F_SETFL, flags);
    return whole;
}

// A program in the background has handed the terminal back already, at the
// stop that put it there; the terminal is now the shell's, or another's.
bool inBackground(const RestoreStore& store) {
    const pid_t foreground = ::tcgetpgrp(store.terminalFd);
    return foreground != -1 && foreground != ::getpgrp();
}

void writeRestore() {
    const int errnoBefore = errno;
    const RestoreStore& store = stores[active];
    if (inBackground(store)) {
        errno = errnoBefore;
        return;
    }
    const int row = restoreRow;
    const char* bytes = store.bytes.data();
    int waitLeftMs = RestoreWaitMs;
    if (boundedWriteInSignalHandler(store.outputFd, bytes, store.commonSize, waitLeftMs)) {
        boundedWriteInSignalHandler(store.outputFd, bytes + store.placementStart[row],
                                    store.placementStart[row + 1] - store.placementStart[row],
                                    waitLeftMs);
    }
    // At once rather than after the output drains, which a terminal that
    // stopped reading never lets it do: what was written has been through
    // the output processing of the mode it was written in already.
    while (::tcsetattr(store.terminalFd, TCSANOW, &store.savedMode) != 0 && errno == EINTR) {
    }
    errno = errnoBefore;
}

}  // namespace

bool armTerminalRestore(const TerminalRestorePlan& plan) {
    const int next = armed ? 1 - active : active;
    RestoreStore& store = stores[next];
    std::size_t size = plan.commonBytes.size();
    for (const std::string& bytes : plan.rowPlacement) size += bytes.size();
    try {
        store.bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    store.outputFd = plan.outputFd;
    store.terminalFd = plan.terminalFd;
    store.savedMode = plan.savedMode;
    std::size_t at = 0;
    const auto append = [&store, &at](const std::string& bytes) {
        std::copy(bytes.begin(), bytes.end(),
                  store.bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += bytes.size();
    };
    append(plan.commonBytes);
    store.commonSize = at;
    for (int row = 0; row < RestoreRowCount; ++row) {
        store.placementStart[row] = at;
        append(plan.rowPlacement[row]);
    }
    store.placementStart[RestoreRowCount] = at;
    if (!armed) restoreRow = 0;
    active = next;
    armed = 1;
    return true;
}

void setRestoreRow(int row) {
    if (row < 0) row = 0;
    if (row >= RestoreRowCount) row = RestoreRowCount - 1;
    restoreRow = row;
}

void restoreTerminalNow() {
    if (!armed) return;
    armed = 0;
    writeRestore();
}

void suspendTerminalNow() {
    if (armed) writeRestore();
}

}  // namespace volmi
