// The Windows console's window against a fake console: the window of a
// double click (titled, sized, left alone or put back), the window changing
// under the screen (by an event, without one, and Ctrl+L drawing it again),
// and the small-window notice erased and followed by the hand-back.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "presentation/size_notice.h"
#include "tests/windows/windows_console_fixture.h"

namespace volmi {
namespace {

// Started by a double click: the window titled and made the screen's size,
// unless it is a pseudo-console's; a step the console refuses puts the
// buffer and the window back as they were, never leaving a window of one cell.
struct WindowCase {
    const char* name;
    bool pseudoConsole;
    int refusedWindowCall;
    std::vector<std::string> calls;
    ConsoleWindowSize size;  // the window's, after
};

class DoubleClickedWindowTest : public WindowsConsoleTest,
                                public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DoubleClickedWindowTest, IsTitledAndSizedOrPutBack) {
    const WindowCase& c = GetParam();
    state_->ownsConsole = true;
    state_->pseudoConsole = c.pseudoConsole;
    state_->size = {30, 120};
    state_->refusedWindowCall = c.refusedWindowCall;
    auto console = open({});
    EXPECT_EQ(state_->windowCalls, c.calls);
    EXPECT_EQ(state_->title, u"VOLMI");
    EXPECT_EQ(state_->size.rows, c.size.rows);
    EXPECT_EQ(state_->size.columns, c.size.columns);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Windows, DoubleClickedWindowTest, ::testing::Values(
    WindowCase{"classic_console", false, 0,
               {"window 0,0-0,0", "buffer 25x80", "window 0,0-24,79"}, {25, 80}},
    WindowCase{"pseudo_console_left_as_it_is", true, 0, {}, {30, 120}},
    WindowCase{"first_call_refused", false, 1, {"window 0,0-0,0"}, {30, 120}},
    WindowCase{"buffer_refused", false, 2,
               {"window 0,0-0,0", "buffer 25x80", "buffer 300x120", "window 270,0-299,119"}, {30, 120}},
    WindowCase{"last_call_refused", false, 3,
               {"window 0,0-0,0", "buffer 25x80", "window 0,0-24,79", "buffer 300x120",
                "window 270,0-299,119"}, {30, 120}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });
// clang-format on

TEST_F(WindowsConsoleTest, StartedFromAPromptTheWindowIsLeftAsItIs) {
    auto console = open({});
    EXPECT_TRUE(state_->windowCalls.empty());
    EXPECT_TRUE(state_->title.empty());
}

// The window changing under a screen that shows "one": by an event, without
// one (a classic console's height-only change), or redrawn by Ctrl+L. The
// window is scribbled on before the change; the wait after it must show
// what the case names, drawn whole.
struct WindowChangeCase {
    const char* name;
    ConsoleWindowSize start;
    Events change;
    std::deque<ConsoleWindowSize> resizes;
    std::map<std::size_t, ConsoleWindowSize> quietResizes;
    std::string shownAfter;
};

class WindowChangeTest : public WindowsConsoleTest,
                         public ::testing::WithParamInterface<WindowChangeCase> {};

TEST_P(WindowChangeTest, DrawsTheWindowAnew) {
    const WindowChangeCase& c = GetParam();
    state_->size = c.start;
    state_->resizes = c.resizes;
    state_->quietResizes = c.quietResizes;
    auto console = open({typed(u"a"), c.change, {Enter}});
    console->clearScreen();
    console->writeLine("one");
    EXPECT_EQ(console->waitKey(), "a");
    for (auto& row : state_->window) row.fill(ConsoleCell{u'x', 7});
    while (console->waitKey() != "\r") {
    }
    ASSERT_EQ(state_->topRowsAtWaits.size(), 3u);
    EXPECT_EQ(state_->topRowsAtWaits[2][0], c.shownAfter);
}

const ConsoleInputEvent CtrlL = keyDown('L', u'\x0c');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Windows, WindowChangeTest, ::testing::Values(
    WindowChangeCase{"resized_larger", {25, 80}, {Resized}, {{30, 100}}, {}, "one"},
    WindowChangeCase{"resized_from_small_to_small", {20, 70}, {Resized}, {{15, 60}}, {},
                     "This window is 60 x 15;"},
    WindowChangeCase{"resized_from_small_to_large", {20, 70}, {Resized}, {{25, 80}}, {}, "one"},
    WindowChangeCase{"height_only_without_an_event", {25, 80}, typed(u"b"), {}, {{1, {20, 80}}},
                     "This window is 80 x 20;"},
    WindowChangeCase{"ctrl_l", {25, 80}, {CtrlL}, {}, {}, "one"},
    WindowChangeCase{"ctrl_l_on_the_notice", {20, 70}, {CtrlL}, {}, {}, "This window is 70 x 20;"}),
    [](const ::testing::TestParamInfo<WindowChangeCase>& info) { return info.param.name; });
// clang-format on

// The notice is erased as the screens are, from the window's top left
// down (a whole-window erase moves a classic console's window down its
// buffer), and the hand-back goes below the notice while it shows, below
// the text once the screen is back.
TEST_F(WindowsConsoleTest, TheNoticeIsErasedFromTheTopLeftAndTheHandBackFollowsIt) {
    state_->sequences = true;
    state_->size = {20, 70};
    state_->resizes = {{25, 80}};
    auto console = open({typed(u"a"), {Resized}, {Enter}});
    console->clearScreen();
    console->writeLine("one");
    console->writeLine("two");
    EXPECT_EQ(console->waitKey(), "a");
    const std::u16string& out = state_->sequencesWritten;
    EXPECT_NE(out.find(u"\x1b[H\x1b[J\x1b[1;1HThis window is 70 x 20;"), std::u16string::npos);
    EXPECT_EQ(out.find(u"\x1b[2J"), std::u16string::npos);
    EXPECT_EQ(state_->restoreRow, SizeNoticeRows);
    EXPECT_EQ(console->waitKey(), "\r");
    EXPECT_EQ(state_->restoreRow, 2);
}

}  // namespace
}  // namespace volmi
