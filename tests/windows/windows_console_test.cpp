// The Windows console against a fake console: the screen drawn through the
// console's cell calls (the path of a console without virtual-terminal
// sequences) and through the sequences, a line edited, the small-window
// notice, Ctrl+C, a refused character, the end of input, the hand-back and
// the report. Its window is windows_console_window_test.cpp's.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/program_exit.h"
#include "presentation/title_screen.h"
#include "tests/windows/windows_console_fixture.h"

namespace volmi {
namespace {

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
