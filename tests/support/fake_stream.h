#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/stream_device.h"

namespace volmi {

// Plain streams for tests: each read hands over the next scripted chunk, and
// with the chunks done the input ends. Held open, a look then finds nothing
// waiting, and a blocking wait finds the break when one is requested (else
// the input still ends, so that no test can hang).
struct FakeStreamState {
    std::deque<std::string> chunks;
    bool heldOpen = false;
    bool breakRequested = false;
    bool breakArmed = false;
    int writeError = 0;  // what every write fails with (EPIPE: the output closed)
    int readError =
        0;  // with the chunks done, what the read fails with (EIO, ...) in place of the end
    std::string written;
};

class FakeStream : public StreamDevice {
public:
    explicit FakeStream(std::shared_ptr<FakeStreamState> state) : state_(std::move(state)) {}

    bool inputWaiting() override { return !state_->chunks.empty() || !state_->heldOpen; }
    void armBreak() override { state_->breakArmed = true; }
    void disarmBreak() override { state_->breakArmed = false; }
    bool waitForInputOrBreak() override {
        return state_->breakArmed && state_->chunks.empty() && state_->breakRequested;
    }
    Read read(std::string& into) override {
        if (state_->chunks.empty()) return state_->readError != 0 ? Read::Failed : Read::End;
        into += state_->chunks.front();
        state_->chunks.pop_front();
        return Read::Got;
    }
    int readError() const override { return state_->readError; }
    int write(const std::string& bytes) override {
        if (state_->writeError != 0) return state_->writeError;
        state_->written += bytes;
        return 0;
    }

private:
    std::shared_ptr<FakeStreamState> state_;
};

}  // namespace volmi
