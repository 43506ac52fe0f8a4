// The Windows console's input beyond the keys themselves: the key wait wakes
// without a key for the window's size (the classic console raises no event
// when only the height changes), and Ctrl+V types the console's clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/windows/windows_console_fixture.h"

namespace volmi {
namespace {

class WindowsConsoleInputTest : public WindowsConsoleTest {};

TEST_F(WindowsConsoleInputTest, AHeightOnlyResizeShowsTheNoticeBeforeAnyKey) {
    // The first key; then the window is cut to 20 rows, no key and no event
    // coming, until Enter.
    state_->quietResizes = {{1, {20, 80}}};
    state_->timeouts = {1};
    auto console = open({{keyDown('A', u'a')}, {Enter}});
    ASSERT_NE(console, nullptr);
    console->clearScreen();
    console->writeLine("one");
    EXPECT_EQ(console->waitKey(), "a");
    EXPECT_EQ(console->waitKey(), "\r");
    // The wait after the one that woke without a key shows the notice.
    ASSERT_EQ(state_->topRowsAtWaits.size(), 3u);
    EXPECT_EQ(state_->topRowsAtWaits[1][0], "one");
    EXPECT_EQ(state_->topRowsAtWaits[2][0], "This window is 80 x 20;");
}

TEST_F(WindowsConsoleInputTest, CtrlVTypesTheClipboardIntoTheLine) {
    state_->clipboard = u"I am sad.\r\nnext";
    ConsoleInputEvent ctrlV = keyDown('V', u'\x16');
    ctrlV.controlState = LEFT_CTRL_PRESSED;
    auto console = open({{ctrlV}, {Enter}});
    ASSERT_NE(console, nullptr);
    console->clearScreen();
    EXPECT_EQ(console->readLine(), "I am sad.");
    EXPECT_EQ(console->readLine(), "next");
    EXPECT_EQ(state_->beeps, 0);
}

}  // namespace
}  // namespace volmi
