// The Windows console against a fake console: the screen drawn through the
// console's cell calls (the path of a console without virtual-terminal
// sequences) and through the sequences, the small-window notice, the window
// changing (by an event, without one, and Ctrl+L drawing it again), the
// window of a double click (sized, left alone or put back), Ctrl+C and the
// hand-back.
#include "windows/windows_console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "presentation/screen_console.h"
#include "presentation/size_notice.h"
#include "presentation/title_screen.h"
#include "tests/support/golden_screen.h"
#include "tests/windows/fake_console_device.h"
#include "tests/windows/key_events.h"

namespace volmi {
namespace {

using Events = std::vector<ConsoleInputEvent>;

Events typed(const std::u16string& text) {
    Events events;
    for (const char16_t c : text) events.push_back(keyDown(0, c));
    return events;
}
const ConsoleInputEvent Enter = keyDown(VK_RETURN, u'\r');
const ConsoleInputEvent Resized{ConsoleInputEvent::Kind::Resized};
const ConsoleInputEvent CtrlCEvent{ConsoleInputEvent::Kind::CtrlC};

class WindowsConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { initColourTable(colours_, ""); }

    std::unique_ptr<ScreenConsole> open(std::vector<Events> steps) {
        state_->steps.assign(steps.begin(), steps.end());
        std::unique_ptr<WindowsConsole> window =
            WindowsConsole::open(std::make_unique<FakeConsoleDevice>(state_));
        if (!window) return nullptr;
        return std::make_unique<ScreenConsole>(colours_, std::move(window));
    }

    // Fails unless the window's cells show the golden screen.
    void expectScreen(const std::string& name) {
        const GoldenScreen expected = loadGoldenScreen(name);
        for (int row = 1; row <= 25; ++row) {
            const auto index = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(state_->rowUtf8(row), expected.text[index]) << "row " << row;
            EXPECT_EQ(state_->rowColours(row), expected.colours[index]) << "row " << row;
        }
    }

    ColourTable colours_;
    std::shared_ptr<FakeConsoleDevice::State> state_ = std::make_shared<FakeConsoleDevice::State>();
};

TEST_F(WindowsConsoleTest, WithoutSequencesTheScreenIsDrawnInTheConsolesCells) {
    auto console = open({{Enter}});
    showTitleScreen(*console);
    expectScreen("title");
    // The whole screen in one block, so that the window never shows half of it.
    EXPECT_EQ(state_->cellWrites, 1);
    EXPECT_TRUE(state_->sequencesWritten.empty());
    EXPECT_FALSE(state_->cursorVisible);
}

TEST_F(WindowsConsoleTest, ALineIsEditedAndEchoedInTheCells) {
    Events keys = typed(u"I am sadx\u00e9");
    // Backspace, and DEL (Ctrl+Backspace) as Backspace too.
    keys.push_back(keyDown(VK_BACK, u'\b'));
    keys.push_back(keyDown(VK_BACK, u'\x7f'));
    keys.push_back(keyDown(VK_HOME, 0));
    keys.push_back(keyDown(VK_DELETE, 0));
    keys.push_back(keyDown(VK_END, 0));
    keys.push_back(keyDown(0, u'.'));
    auto console = open({keys, {Enter}});
    console->clearScreen();
    EXPECT_EQ(console->readLine(), " am sad.");
    EXPECT_EQ(state_->rowText(1), " am sad.");
    // The cursor showed at the end of the line as it was typed.
    EXPECT_EQ(state_->cursorRow, 1);
    EXPECT_EQ(state_->cursorColumn, 9);
    EXPECT_TRUE(state_->cursorVisible);
}

TEST_F(WindowsConsoleTest, WithSequencesRowsGoOutInColourAndTheCursorIsPlaced) {
    state_->sequences = true;
    auto console = open({{Enter}});
    showTitleScreen(*console);
    const std::u16string& out = state_->sequencesWritten;
    EXPECT_EQ(out.find(u"\x1b[0m\x1b[H\x1b[J"), 0u);
    // Row 6 of the title: the light red box around the light magenta version.
    const std::size_t row = out.find(u"\x1b[6;1H");
    const std::size_t version = out.find(u"VOLMI [V 1.2-R]");
    ASSERT_NE(row, std::u16string::npos);
    ASSERT_NE(version, std::u16string::npos);
    const std::size_t side = out.find(u"\u2551", row);
    ASSERT_LT(side, version);
    EXPECT_EQ(out.substr(out.rfind(u"\x1b[", side), 8), u"\x1b[91;40m");
    EXPECT_EQ(out.substr(out.rfind(u"\x1b[", version), 8), u"\x1b[95;40m");
    EXPECT_NE(out.find(u"\x1b[?25l"), std::u16string::npos);
    // Nothing was drawn through the cells.
    EXPECT_EQ(state_->clears, 0);
    EXPECT_EQ(state_->rowText(4), "");
}

TEST_F(WindowsConsoleTest, ASmallWindowShowsTheNoticeUntilItIsLargeEnough) {
    state_->size = {20, 70};
    state_->resizes = {{24, 80}};
    // A key is taken while the notice shows; the resize brings the screen.
    auto console = open({typed(u"a"), {Resized}, {Enter}});
    showTitleScreen(*console);
    ASSERT_EQ(state_->topRowsAtWaits.size(), 3u);
    for (int wait = 0; wait < 2; ++wait) {
        EXPECT_EQ(state_->topRowsAtWaits[wait][0], "This window is 70 x 20;");
        EXPECT_EQ(state_->topRowsAtWaits[wait][1], "VOLMI needs at least 80 x 24.");
    }
    expectScreen("title");
}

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

TEST_F(WindowsConsoleTest, CtrlCWhileALineIsReadIsTheBreakAsKeyOrEvent) {
    for (const ConsoleInputEvent& ctrlC : {keyDown('C', u'\x03'), CtrlCEvent}) {
        state_ = std::make_shared<FakeConsoleDevice::State>();
        auto console = open({typed(u"ab"), {ctrlC}});
        try {
            console->readLine();
            ADD_FAILURE() << "no break";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, ExitKind::Break);
        }
    }
}

TEST_F(WindowsConsoleTest, CtrlCAtAKeyWaitIsAKey) {
    auto console = open({{CtrlCEvent}});
    EXPECT_EQ(console->waitKey(), "\x03");
}

TEST_F(WindowsConsoleTest, ARefusedCharacterBeeps) {
    auto console = open({typed(u"\u20ac"), {Enter}});
    EXPECT_EQ(console->readLine(), "");
    EXPECT_EQ(state_->beeps, 1);
}

TEST_F(WindowsConsoleTest, TheInputClosingEndsTheRun) {
    auto console = open({});
    try {
        console->waitKey();
        ADD_FAILURE() << "no end";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.kind, ExitKind::EndOfInput);
    }
}

TEST_F(WindowsConsoleTest, TheConsoleIsHandedBackBelowTheLastText) {
    {
        auto console = open({});
        console->clearScreen();
        console->writeLine("one");
        console->writeLine("two");
        EXPECT_FALSE(state_->released);
    }
    EXPECT_TRUE(state_->released);
    EXPECT_EQ(state_->restoreRow, 2);
    EXPECT_EQ(state_->rowText(2), "two");
}

TEST_F(WindowsConsoleTest, AReportIsALineOfTheScreenBelowTheText) {
    auto console = open({});
    console->clearScreen();
    console->writeText("half a row");
    EXPECT_TRUE(console->showReport("Path/File access error creating VOLMI.OUT"));
    EXPECT_EQ(state_->rowText(1), "half a row");
    EXPECT_EQ(state_->rowText(2), "Path/File access error creating VOLMI.OUT");
    EXPECT_EQ(state_->restoreRow, 2);
}

TEST_F(WindowsConsoleTest, AConsoleThatCannotBeTakenGivesNone) {
    state_->takes = false;
    EXPECT_EQ(open({}), nullptr);
    EXPECT_FALSE(state_->released);
}

}  // namespace
}  // namespace volmi
