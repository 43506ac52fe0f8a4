#include "unix/posix/posix_terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace volmi {
namespace {

constexpr std::size_t CommonCapacity = 512;
constexpr std::size_t PlacementCapacity = 64;

struct RestoreStore {
    int outputFd;
    int terminalFd;
    termios savedMode;
    char common[CommonCapacity];
    std::size_t commonSize;
    char placement[RestoreRowCount][PlacementCapacity];
    std::size_t placementSize[RestoreRowCount];
};

RestoreStore store;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t restoreRow = 0;

void writeAll(int fd, const char* bytes, std::size_t size) {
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
bool inBackground() {
    const pid_t foreground = ::tcgetpgrp(store.terminalFd);
    return foreground != -1 && foreground != ::getpgrp();
}

void writeRestore() {
    const int errnoBefore = errno;
    if (inBackground()) {
        errno = errnoBefore;
        return;
    }
    const int row = restoreRow;
    writeAll(store.outputFd, store.common, store.commonSize);
    writeAll(store.outputFd, store.placement[row], store.placementSize[row]);
    while (::tcsetattr(store.terminalFd, TCSADRAIN, &store.savedMode) != 0 && errno == EINTR) {
    }
    errno = errnoBefore;
}

}  // namespace

bool armTerminalRestore(const TerminalRestorePlan& plan) {
    if (plan.commonBytes.size() > CommonCapacity) return false;
    for (const std::string& bytes : plan.rowPlacement) {
        if (bytes.size() > PlacementCapacity) return false;
    }
    armed = 0;
    store.outputFd = plan.outputFd;
    store.terminalFd = plan.terminalFd;
    store.savedMode = plan.savedMode;
    std::memcpy(store.common, plan.commonBytes.data(), plan.commonBytes.size());
    store.commonSize = plan.commonBytes.size();
    for (int row = 0; row < RestoreRowCount; ++row) {
        const std::string& bytes = plan.rowPlacement[row];
        std::memcpy(store.placement[row], bytes.data(), bytes.size());
        store.placementSize[row] = bytes.size();
    }
    restoreRow = 0;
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
