/*
 * Runs the real WindowsConsole over a fake device, so tests need no console. A test sets fields of
 * state_, calls open with the events of each wait, drives the returned ScreenConsole, then reads
 * state_ for what was drawn. The fixture shares that state with the device, so it can still be
 * read once the console is destroyed.
 */
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "presentation/colour_table.h"
#include "presentation/screen_console.h"
#include "tests/support/golden_screen.h"
#include "tests/windows/fake_console_device.h"
#include "tests/windows/key_events.h"
#include "windows/windows_console.h"

namespace volmi {

using Events = std::vector<ConsoleInputEvent>;

// The characters form one wait's batch, each with key code 0: u"ab" gives two events.
inline Events typed(const std::u16string& text) {
    Events events;
    for (const char16_t c : text) events.push_back(keyDown(0, c));
    return events;
}
inline const ConsoleInputEvent Enter = keyDown(VK_RETURN, u'\r');
inline const ConsoleInputEvent Resized{ConsoleInputEvent::Kind::Resized};
inline const ConsoleInputEvent CtrlCEvent{ConsoleInputEvent::Kind::CtrlC};

// The Windows console over a fake console device (state_), opened with the
// input events of each wait in turn.
class WindowsConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { initColourTable(colours_, ""); }

    std::unique_ptr<ScreenConsole> open(std::vector<Events> steps) {
        state_->steps.assign(steps.begin(), steps.end());
        std::unique_ptr<WindowsConsole> window =
            WindowsConsole::open(std::make_unique<FakeConsoleDevice>(state_));
        // A refused console reaches the test as null, not as a ScreenConsole around no window.
        if (!window) return nullptr;
        return std::make_unique<ScreenConsole>(colours_, std::move(window));
    }

    // Fails unless the window's cells show the golden screen.
    void expectScreen(const std::string& name) {
        const GoldenScreen expected = loadGoldenScreen(name);
        for (int row = 1; row <= 25; ++row) {
            // Screen rows count from 1, golden rows from 0: row 25 is checked against index 24.
            const auto index = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(state_->rowUtf8(row), expected.text[index]) << "row " << row;
            EXPECT_EQ(state_->rowColours(row), expected.colours[index]) << "row " << row;
        }
    }

    ColourTable colours_;
    std::shared_ptr<FakeConsoleDevice::State> state_ = std::make_shared<FakeConsoleDevice::State>();
};

}  // namespace volmi
