// The Windows console's key wait wakes without a key for the window's size:
// the classic console raises no event when only the height changes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "presentation/colour_table.h"
#include "tests/windows/fake_console_device.h"
#include "tests/windows/key_events.h"
#include "windows/windows_console.h"

namespace volmi {
namespace {

TEST(WindowsConsoleWakeTest, AHeightOnlyResizeShowsTheNoticeBeforeAnyKey) {
    ColourTable colours;
    initColourTable(colours, "");
    const auto state = std::make_shared<FakeConsoleDevice::State>();
    // The first key; then the window is cut to 20 rows, no key and no event
    // coming, until Enter.
    state->steps = {{keyDown('A', u'a')}, {keyDown(VK_RETURN, u'\r')}};
    state->quietResizes = {{1, {20, 80}}};
    state->timeouts = {1};
    auto console = WindowsConsole::open(colours, std::make_unique<FakeConsoleDevice>(state));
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

}  // namespace
}  // namespace volmi
