/*
 * Holds a terminal in raw mode between take and release. take saves the found mode, arms the
 * restore, starts job control, then goes raw; wait watches the keys and the job-control pipe
 * together.
 */
#pragma once
#include <termios.h>
#include <unistd.h>

#include "unix/terminal_device.h"

namespace volmi {

// The terminal on two descriptors (keys from one, output to the other),
// through termios, poll(2), ioctl(TIOCGWINSZ) and the job-control signals.
class PosixTerminal : public TerminalDevice {
public:
    explicit PosixTerminal(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    int take(const RestoreSequence& restore) override;
    bool rearm(const RestoreSequence& restore) override;
    bool retake() override;
    void setRestoreRow(int row) override;
    void release() override;

    Wait wait(int timeoutMs) override;
    Read read(std::string& into) override;
    int readError() const override { return readError_; }
    int write(const std::string& bytes) override;
    void discardInput() override;
    TerminalSize size() const override;
    Events takeEvents() override;
    void suspend() override;
    bool sharesScreenWithErrors() const override;

private:
    bool setRawMode();

    int inputFd_;
    int outputFd_;
    // Filled by take; raw mode and the restore plans derive from it, so rearm and retake need take
    // first.
    termios found_{};
    int wakeFd_ = -1;
    // Set only once take has wholly succeeded, so release does nothing after a failed take or a
    // second time.
    bool taken_ = false;
    int readError_ = 0;
};

}  // namespace volmi
