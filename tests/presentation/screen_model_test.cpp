/*
 * Checks the screen model by writing to it and reading back its cells, rows and cursor. Rows and
 * columns count from 1, up to 25 and 80. Scripted lines stand in for typing, and reading past the
 * last one ends the run as the end of input does.
 */
#include "tests/support/screen_model.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"

namespace volmi {
namespace {

TEST(ScreenModelTest, WrapsAtColumn80AndScrollsPastRow25) {
    ScreenModel screen;
    screen.clearScreen();
    screen.setColour(14);
    screen.writeText(Text(80, 'a'));
    EXPECT_EQ(screen.cursorRow(), 1);  // a full row: the next character goes below
    screen.writeLine("b");
    EXPECT_EQ(screen.trimmedRow(2), "b");
    EXPECT_EQ(screen.cell(2, 1).slot, 14);
    EXPECT_EQ(screen.cell(2, 1).colour, 14);
    screen.moveCursor(25, 1, false);
    screen.writeLine("bottom");
    // The line end on row 25 moves every row up by one, taking "bottom" to 24 and "b" from 2 to 1.
    EXPECT_EQ(screen.trimmedRow(24), "bottom");
    EXPECT_EQ(screen.trimmedRow(25), "");
    EXPECT_EQ(screen.trimmedRow(1), "b");  // row 1 scrolled away
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(ScreenModelTest, ClearScreenFillsWithTheCurrentColourAndHomesTheCursor) {
    ColourTable mono;
    initColourTable(mono, "/m");
    ScreenModel screen(mono);
    screen.setColour(12);
    screen.moveCursor(10, 5, false);
    screen.clearScreen();
    // A cell keeps the slot it was given, 12, apart from the colour the "/m" table shows for it,
    // 7.
    EXPECT_EQ(screen.cell(25, 80).slot, 12);
    EXPECT_EQ(screen.cell(25, 80).colour, 7);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(ScreenModelTest, ReadLineEchoesTheScriptedLineThenEndsInput) {
    ScreenModel screen;
    screen.scriptLine("hello");
    EXPECT_EQ(screen.readLine(), "hello");
    EXPECT_EQ(screen.trimmedRow(1), "hello");
    EXPECT_EQ(screen.cursorRow(), 2);
    try {
        screen.readLine();
        FAIL() << "no end of input";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.kind, ExitKind::EndOfInput);
    }
}

}  // namespace
}  // namespace volmi
