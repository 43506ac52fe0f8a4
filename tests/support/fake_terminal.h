#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "unix/terminal_device.h"

namespace volmi {

// A terminal for tests: each wait takes the next scripted step (bytes typed,
// or a stop-and-continue or a resize); every write is kept apart, so a test
// sees what went out between two keys. With the script done, input ends.
class FakeTerminal : public TerminalDevice {
public:
    struct Step {
        std::string typed;
        Events events;
        TerminalSize size{0, 0};  // with a resize: the new size
        // A pause with nothing typed: a wait with a timeout ends on it, one
        // for ever goes past it.
        bool pause = false;
    };
    struct State {
        std::deque<Step> steps;
        std::vector<std::string> writes;
        TerminalSize size{25, 80};
        int suspends = 0;
        int retakes = 0;
        bool released = false;
        int restoreRow = -1;
        int takeError = 0;  // what taking the terminal fails with (EMFILE, ENOMEM, ...)
        int readError = 0;  // with the script done, the read fails with this rather than ending
    };

    explicit FakeTerminal(std::shared_ptr<State> state) : state_(std::move(state)) {}

    int take(const RestoreSequence&) override { return state_->takeError; }
    bool rearm(const RestoreSequence&) override { return true; }
    bool retake() override {
        ++state_->retakes;
        return true;
    }
    void setRestoreRow(int row) override { state_->restoreRow = row; }
    void release() override { state_->released = true; }

    Wait wait(int timeoutMs) override {
        if (!typed_.empty()) return Wait::Input;
        if (state_->steps.empty()) return timeoutMs == 0 ? Wait::Timeout : Wait::Input;
        Step step = state_->steps.front();
        state_->steps.pop_front();
        if (step.pause) {
            if (timeoutMs >= 0) return Wait::Timeout;
            return wait(timeoutMs);
        }
        if (step.events.continued || step.events.resized) {
            events_ = step.events;
            if (step.size.rows > 0) state_->size = step.size;
            return Wait::Event;
        }
        typed_ = step.typed;
        return Wait::Input;
    }
    Read read(std::string& into) override {
        if (typed_.empty()) return state_->readError != 0 ? Read::Failed : Read::End;
        into += typed_;
        typed_.clear();
        return Read::Got;
    }
    int readError() const override { return state_->readError; }
    int write(const std::string& bytes) override {
        state_->writes.push_back(bytes);
        return 0;
    }
    void discardInput() override {}
    TerminalSize size() const override { return state_->size; }
    Events takeEvents() override {
        const Events events = events_;
        events_ = Events{};
        return events;
    }
    void suspend() override {
        ++state_->suspends;
        events_.continued = true;
    }
    bool sharesScreenWithErrors() const override { return false; }

private:
    std::shared_ptr<State> state_;
    std::string typed_;
    Events events_;
};

}  // namespace volmi
