#pragma once
#include <unistd.h>

#include "platform/stream_device.h"

namespace volmi {

// The streams on two descriptors, through poll(2), read(2) and write(2); the
// break is waited for with pselect(2), SIGINT blocked everywhere else in the
// wait so that it cannot slip in between the look at its flag and the wait.
class PosixStream : public StreamDevice {
public:
    explicit PosixStream(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO)
        : inputFd_(inputFd), outputFd_(outputFd) {}

    bool inputWaiting() override;
    void armBreak() override;
    void disarmBreak() override;
    bool waitForInputOrBreak() override;
    Read read(std::string& into) override;
    int readError() const override { return readError_; }
    int write(const std::string& bytes) override;

private:
    int inputFd_;
    int outputFd_;
    int readError_ = 0;
};

}  // namespace volmi
