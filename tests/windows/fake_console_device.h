#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "presentation/cp437.h"
#include "windows/windows_console_device.h"

namespace volmi {

// A Windows console for tests: a window of cells that the cell calls draw
// into, a record of the sequences written, a script of input events (each
// step one wait's worth) and what the console was asked of its window.
// Shared with the test through State, which outlives the console.
class FakeConsoleDevice : public WindowsConsoleDevice {
public:
    struct State {
        bool takes = true;
        bool sequences = false;
        bool ownsConsole = false;
        bool pseudoConsole = false;
        ConsoleWindowSize size{25, 80};
        ConsoleWindowLayout layout{{300, 120}, {270, 0, 299, 119}};  // the buffer and window found
        int refusedWindowCall = 0;  // the window call the console refuses, counted from 1; 0 none
        std::deque<std::vector<ConsoleInputEvent>> steps;
        std::deque<ConsoleWindowSize> resizes;  // the sizes resize events bring, in order
        // Sizes the window takes without an event, by the wait they come at (from 0).
        std::map<std::size_t, ConsoleWindowSize> quietResizes;
        // The waits (from 0) at which no input comes before a timeout given
        // ends them; a wait without a timeout goes on to the next step.
        std::set<std::size_t> timeouts;
        std::u16string clipboard;

        // What the console did.
        bool taken = false;
        bool released = false;
        int restoreRow = -1;
        std::u16string sequencesWritten;
        std::array<std::array<ConsoleCell, 80>, 25> window{};
        int cursorRow = 0;
        int cursorColumn = 0;
        bool cursorVisible = true;
        int clears = 0;
        int beeps = 0;
        int cellWrites = 0;
        std::vector<std::array<std::string, 2>> topRowsAtWaits;  // rows 1 and 2 at each wait
        std::vector<std::string> windowCalls;  // "buffer 25x80", "window 0,0-24,79"
        std::u16string title;

        // The window's row as text (code page 437 glyphs stay UTF-16 units;
        // those below 0x80 as they are), blanks at the end cut.
        std::string rowText(int row) const {
            std::string text;
            for (const ConsoleCell& cell : window[static_cast<std::size_t>(row - 1)]) {
                text += cell.character < 0x80 ? static_cast<char>(cell.character) : '?';
            }
            return text.erase(text.find_last_not_of(' ') + 1);
        }
        // The same as UTF-8, and the colour of each character as a hex digit
        // (a blank under a blank), as the golden screens have them.
        std::string rowUtf8(int row) const {
            std::string text;
            for (const ConsoleCell& cell : window[static_cast<std::size_t>(row - 1)]) {
                appendUtf8(text, cell.character);
            }
            return text.erase(text.find_last_not_of(' ') + 1);
        }
        std::string rowColours(int row) const {
            std::string colours;
            for (const ConsoleCell& cell : window[static_cast<std::size_t>(row - 1)]) {
                colours += cell.character == u' ' ? ' ' : "0123456789ABCDEF"[cell.attributes & 15];
            }
            return colours.erase(colours.find_last_not_of(' ') + 1);
        }
        void blank() {
            for (auto& row : window) row.fill(ConsoleCell{u' ', 7});
        }
    };

    explicit FakeConsoleDevice(std::shared_ptr<State> state) : state_(std::move(state)) {
        state_->blank();
    }

    bool take() override {
        state_->taken = state_->takes;
        return state_->takes;
    }
    bool drawsSequences() const override { return state_->sequences; }
    void setRestoreRow(int row) override { state_->restoreRow = row; }
    void release() override { state_->released = true; }

    Wait wait(int timeoutMs) override {
        const std::size_t index = state_->topRowsAtWaits.size();
        const auto quiet = state_->quietResizes.find(index);
        if (quiet != state_->quietResizes.end()) state_->size = quiet->second;
        state_->topRowsAtWaits.push_back({state_->rowText(1), state_->rowText(2)});
        if (timeoutMs >= 0 && state_->timeouts.count(index) > 0) return Wait::Timeout;
        return state_->steps.empty() ? Wait::End : Wait::Input;
    }
    bool read(std::vector<ConsoleInputEvent>& into) override {
        if (state_->steps.empty()) return false;
        for (const ConsoleInputEvent& event : state_->steps.front()) {
            if (event.kind == ConsoleInputEvent::Kind::Resized) state_->size = nextSize();
            into.push_back(event);
        }
        state_->steps.pop_front();
        return true;
    }
    void discardInput() override {}
    ConsoleWindowSize size() const override { return state_->size; }

    bool writeSequences(const std::u16string& text) override {
        state_->sequencesWritten += text;
        return true;
    }
    bool writeCells(int row, int column, int width,
                    const std::vector<ConsoleCell>& cells) override {
        ++state_->cellWrites;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::size_t across = i % static_cast<std::size_t>(width);
            const std::size_t down = i / static_cast<std::size_t>(width);
            state_->window[static_cast<std::size_t>(row - 1) + down]
                          [static_cast<std::size_t>(column - 1) + across] = cells[i];
        }
        return true;
    }
    bool placeCursor(int row, int column, bool visible) override {
        state_->cursorRow = row;
        state_->cursorColumn = column;
        state_->cursorVisible = visible;
        return true;
    }
    bool clearWindow() override {
        ++state_->clears;
        state_->blank();
        return true;
    }
    void beep() override { ++state_->beeps; }

    bool ownsConsole() const override { return state_->ownsConsole; }
    bool pseudoConsole() const override { return state_->pseudoConsole; }
    std::optional<ConsoleWindowLayout> windowLayout() const override { return state_->layout; }
    bool setBufferSize(ConsoleWindowSize size) override {
        if (!windowCall("buffer " + std::to_string(size.rows) + "x" +
                        std::to_string(size.columns))) {
            return false;
        }
        state_->layout.buffer = size;
        return true;
    }
    bool setWindowArea(ConsoleArea area) override {
        if (!windowCall("window " + std::to_string(area.top) + "," + std::to_string(area.left) +
                        "-" + std::to_string(area.bottom) + "," + std::to_string(area.right))) {
            return false;
        }
        state_->layout.window = area;
        state_->size = {area.bottom - area.top + 1, area.right - area.left + 1};
        return true;
    }
    void setTitle(const std::u16string& title) override { state_->title = title; }
    bool sharesScreenWithErrors() const override { return true; }
    std::u16string clipboardText() const override { return state_->clipboard; }

private:
    // Notes the call; false when it is the one the console refuses.
    bool windowCall(const std::string& call) {
        state_->windowCalls.push_back(call);
        return static_cast<int>(state_->windowCalls.size()) != state_->refusedWindowCall;
    }
    ConsoleWindowSize nextSize() {
        if (state_->resizes.empty()) return state_->size;
        const ConsoleWindowSize size = state_->resizes.front();
        state_->resizes.pop_front();
        return size;
    }

    std::shared_ptr<State> state_;
};

}  // namespace volmi
