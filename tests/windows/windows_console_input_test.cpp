// The Windows console's input beyond the keys themselves: the key wait wakes
// without a key for the window's size (the classic console raises no event
// when only the height changes), and Ctrl+V types the console's clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "presentation/colour_table.h"
#include "presentation/screen_console.h"
#include "tests/windows/fake_console_device.h"
#include "tests/windows/key_events.h"
#include "windows/windows_console.h"

namespace volmi {
namespace {

class WindowsConsoleInputTest : public ::testing::Test {
protected:
    void SetUp() override { initColourTable(colours_, ""); }
    std::unique_ptr<ScreenConsole> open() {
        std::unique_ptr<WindowsConsole> window =
            WindowsConsole::open(std::make_unique<FakeConsoleDevice>(state));
        if (!window) return nullptr;
        return std::make_unique<ScreenConsole>(colours_, std::move(window));
    }

    ColourTable colours_;
    const std::shared_ptr<FakeConsoleDevice::State> state =
        std::make_shared<FakeConsoleDevice::State>();
};

TEST_F(WindowsConsoleInputTest, AHeightOnlyResizeShowsTheNoticeBeforeAnyKey) {
    // The first key; then the window is cut to 20 rows, no key and no event
    // coming, until Enter.
    state->steps = {{keyDown('A', u'a')}, {keyDown(VK_RETURN, u'\r')}};
    state->quietResizes = {{1, {20, 80}}};
    state->timeouts = {1};
    auto console = open();
    ASSERT_NE(console, nullptr);
    console->clearScreen();
    console->writeLine("one");
    EXPECT_EQ(console->waitKey(), "a");
    EXPECT_EQ(console->waitKey(), "\r");
    // The wait after the one that woke without a key shows the notice.
    ASSERT_EQ(state->topRowsAtWaits.size(), 3u);
    EXPECT_EQ(state->topRowsAtWaits[1][0], "one");
    EXPECT_EQ(state->topRowsAtWaits[2][0], "This window is 80 x 20;");
}

TEST_F(WindowsConsoleInputTest, CtrlVTypesTheClipboardIntoTheLine) {
    state->clipboard = u"I am sad.\r\nnext";
    ConsoleInputEvent ctrlV = keyDown('V', u'\x16');
    ctrlV.controlState = LEFT_CTRL_PRESSED;
    state->steps = {{ctrlV}, {keyDown(VK_RETURN, u'\r')}};
    auto console = open();
    ASSERT_NE(console, nullptr);
    console->clearScreen();
    EXPECT_EQ(console->readLine(), "I am sad.");
    EXPECT_EQ(console->readLine(), "next");
    EXPECT_EQ(state->beeps, 0);
}

}  // namespace
}  // namespace volmi
