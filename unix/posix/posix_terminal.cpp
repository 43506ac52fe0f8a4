#include "unix/posix/posix_terminal.h"
#include "unix/posix/posix_terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "unix/posix/posix_job_control.h"
#include "unix/posix/posix_retry.h"
#include "unix/posix/posix_wait.h"
#include "unix/posix/posix_write_all.h"

namespace volmi {
namespace {

termios rawModeOf(termios mode) {
    // Keys arrive one by one, unechoed, Ctrl+C, Ctrl+Z and Ctrl+S among them;
    // output processing stays so that a line feed still returns the carriage.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    // With ICRNL off Enter arrives as a carriage return, 13, apart from Ctrl+J, 10; with ISTRIP
    // off the eighth bit of UTF-8 bytes survives.
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT | PARMRK);
    // A read blocks until at least one byte is there, so a result of 0 means the end, not an empty
    // queue.
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

TerminalRestorePlan planOf(const RestoreSequence& restore, int inputFd, int outputFd,
                           const termios& found) {
    TerminalRestorePlan plan;
    plan.outputFd = outputFd;
    plan.terminalFd = inputFd;
    plan.savedMode = found;
    plan.commonBytes = restore.commonBytes;
    for (int row = 0; row < RestoreRowCount; ++row)
        plan.rowPlacement[row] = restore.rowPlacement[row];
    return plan;
}

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {}

PosixTerminal::~PosixTerminal() { release(); }

bool PosixTerminal::setRawMode() {
    const termios raw = rawModeOf(found_);
    // In the background tcsetattr stops the program (SIGTTOU) and, continued,
    // returns EINTR: try again, now in the foreground.
    for (;;) {
        if (::tcsetattr(inputFd_, TCSADRAIN, &raw) == 0) return true;
        if (errno != EINTR) return false;
    }
}

int PosixTerminal::take(const RestoreSequence& restore) {
    if (retryInterrupted([&] { return ::tcgetattr(inputFd_, &found_); }) != 0) return errno;
    // Armed before the mode changes: a signal that ends the program from here on finds a restore
    // to run.
    if (!armTerminalRestore(planOf(restore, inputFd_, outputFd_, found_))) return ENOMEM;
    wakeFd_ = startJobControl();
    if (wakeFd_ < 0 || !setRawMode()) {
        // Kept before the undoing below, whose own calls may overwrite errno.
        const int failure = errno;
        endJobControl();
        restoreTerminalNow();
        return failure;
    }
    taken_ = true;
    return 0;
}

bool PosixTerminal::rearm(const RestoreSequence& restore) {
    return armTerminalRestore(planOf(restore, inputFd_, outputFd_, found_));
}

bool PosixTerminal::retake() { return setRawMode(); }

void PosixTerminal::setRestoreRow(int row) { volmi::setRestoreRow(row); }

void PosixTerminal::release() {
    // The destructor calls release too; taken_ makes a second call do nothing.
    if (!taken_) return;
    taken_ = false;
    restoreTerminalNow();
    endJobControl();
}

TerminalDevice::Wait PosixTerminal::wait(int timeoutMs) {
    DescriptorWait waits[2] = {{inputFd_, false, false}, {wakeFd_, false, false}};
    const int ready = waitForDescriptors(waits, wakeFd_ >= 0 ? 2 : 1, timeoutMs);
    if (ready < 0) return errno == EINTR ? Wait::Event : Wait::Input;  // Input: the read tells
    if (ready == 0) return Wait::Timeout;
    if (waits[1].ready) return Wait::Event;
    return Wait::Input;
}

TerminalDevice::Read PosixTerminal::read(std::string& into) {
    char chunk[4096];
    const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
    if (got == 0) return Read::End;
    if (got < 0) {
        const int error = errno;
        if (error == EINTR || error == EAGAIN) return Read::Nothing;
        // The terminal gone: hung up (EIO, also a read from the background
        // with SIGTTIN ignored), its device removed, the descriptor closed.
        if (error == EIO || error == ENXIO || error == EBADF) return Read::End;
        readError_ = error;
        return Read::Failed;
    }
    into.append(chunk, static_cast<std::size_t>(got));
    return Read::Got;
}

int PosixTerminal::write(const std::string& bytes) {
    beginTerminalOutput();
    const int error = writeAll(outputFd_, bytes.data(), bytes.size());
    endTerminalOutput();
    return error;
}

void PosixTerminal::discardInput() {
    retryInterrupted([&] { return ::tcflush(inputFd_, TCIFLUSH); });
}

TerminalSize PosixTerminal::size() const {
#ifdef TIOCGWINSZ  // not in POSIX, though every Unix terminal has it
    winsize size{};
    // An answer of 0 rows or columns counts as no answer.
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        return {size.ws_row, size.ws_col};
    }
#endif
    return {25, 80};  // a terminal that does not say: take it to be the screen
}

TerminalDevice::Events PosixTerminal::takeEvents() { return takeJobControlNotes(); }

void PosixTerminal::suspend() {
    // With stops ignored by whoever started the program, Ctrl+Z only beeps.
    if (suspendJob()) return;
    [[maybe_unused]] const int failed = writeAll(outputFd_, "\a", 1);
}

bool PosixTerminal::sharesScreenWithErrors() const {
    struct stat output {
    }, errors{};
    // st_rdev has meaning for device nodes only, hence the type tests first: standard error sent
    // to a file or pipe gives false.
    return retryInterrupted([&] { return ::fstat(outputFd_, &output); }) == 0 &&
           retryInterrupted([&] { return ::fstat(STDERR_FILENO, &errors); }) == 0 &&
           S_ISCHR(output.st_mode) && S_ISCHR(errors.st_mode) && output.st_rdev == errors.st_rdev;
}

}  // namespace volmi
