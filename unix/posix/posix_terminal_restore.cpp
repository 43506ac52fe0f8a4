#include "unix/posix/posix_terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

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

// Runs in a signal handler, so it retries only a write that a signal cut
// short: any other error, EAGAIN among them, drops what is left, since a
// handler can neither report it nor wait for room.
void bestEffortWriteInSignalHandler(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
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
    bestEffortWriteInSignalHandler(store.outputFd, bytes, store.commonSize);
    bestEffortWriteInSignalHandler(store.outputFd, bytes + store.placementStart[row],
                                   store.placementStart[row + 1] - store.placementStart[row]);
    while (::tcsetattr(store.terminalFd, TCSADRAIN, &store.savedMode) != 0 && errno == EINTR) {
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
