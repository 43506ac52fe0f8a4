// The screen both consoles keep: what the observer hears and when, the
// colours cleared cells show, and the line read over the cells.
#include "presentation/console_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/program_exit.h"

namespace volmi {
namespace {

Text rowText(const ConsoleScreen& screen, int row) {
    Text text;
    for (int column = 1; column <= ConsoleScreen::Columns; ++column)
        text += screen.cells().at(row, column).character;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Notes what it hears; at a scroll, what row 1 held just then.
struct Notes : ConsoleScreen::Observer {
    void textPlaced(int row) override { rowsPlaced.push_back(row); }
    void scrolling() override { firstRowAtScroll.push_back(rowText(*screen, 1)); }

    const ConsoleScreen* screen = nullptr;
    std::vector<int> rowsPlaced;
    std::vector<Text> firstRowAtScroll;
};

struct ScriptedKeys : ConsoleScreen::LineKeys {
    Key awaitKey() override {
        if (keys.empty()) throw std::string("no key left");
        const Key key = keys.front();
        keys.pop_front();
        return key;
    }
    void refuseKey() override { ++refused; }
    void dropTypedAhead() override { keys.clear(); }
    void draw() override { ++shown; }
    bool inputCanEnd() const override { return canEnd; }

    void type(const std::string& text) {
        for (const char c : text) {
            keys.push_back(c == '\r' ? Key{Key::Kind::Control, 13}
                                     : Key{Key::Kind::Character, static_cast<unsigned char>(c)});
        }
    }

    std::deque<Key> keys;
    int refused = 0;
    int shown = 0;
    bool canEnd = true;
};

class ConsoleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        initColourTable(colours, "");
        notes.screen = &screen;
    }
    ColourTable colours;
    Notes notes;
    ConsoleScreen screen{colours, &notes};
};

TEST_F(ConsoleScreenTest, TheObserverHearsOfEachRowWrittenAndOfAScrollBeforeTheRowsMove) {
    screen.writeLine("top");
    screen.moveCursor(25, 79, true);
    screen.writeText("abc");  // c wraps past row 25: the screen scrolls first
    EXPECT_EQ(notes.rowsPlaced, (std::vector<int>{1, 1, 1, 25, 25, 25}));
    EXPECT_EQ(notes.firstRowAtScroll, (std::vector<Text>{"top"}));
    EXPECT_EQ(rowText(screen, 24), Text(78, ' ') + "ab");
    EXPECT_EQ(rowText(screen, 25), "c");
    EXPECT_EQ(screen.cursor().row, 25);
    EXPECT_EQ(screen.cursor().column, 2);

    // A line written from outside: the cursor goes below it, the rows moving
    // up at the bottom unheard.
    EXPECT_TRUE(screen.lineEndedOutside());
    EXPECT_EQ(notes.firstRowAtScroll.size(), 1u);
    EXPECT_EQ(rowText(screen, 24), "c");
    screen.moveCursor(3, 5, false);
    EXPECT_FALSE(screen.lineEndedOutside());
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 1);
}

TEST_F(ConsoleScreenTest, ClearedCellsShowTheColourOfTheirClearOrScroll) {
    screen.setColour(12);
    screen.clear();
    screen.setColour(14);
    screen.writeText("x");
    screen.moveCursor(25, 1, false);
    screen.writeLine("");  // row 25 comes in while 14 is in force
    EXPECT_EQ(screen.colourAt(1, 2), 12);
    EXPECT_EQ(screen.colourAt(25, 1), 14);
    screen.moveCursor(1, 1, false);
    screen.writeText("y");
    EXPECT_EQ(screen.colourAt(1, 1), 14);
    EXPECT_TRUE(screen.cells().at(1, 2).isCleared());
    EXPECT_FALSE(screen.cells().at(1, 1).isCleared());
    // Slots out of range, and colours out of range, are light grey.
    screen.setColour(17);
    EXPECT_EQ(screen.colour(), 7);
}

TEST_F(ConsoleScreenTest, ALineReadOnTheLastRowScrollsSoTheLineAndTheCellBehindItFit) {
    ScriptedKeys keys;
    LineHistory history;
    screen.moveCursor(25, 1, false);
    screen.writeText(Text(78, '>'));
    keys.type("abc\r");
    // Read into a line that held more: what was there goes, its storage stays.
    Text line(40, 'x');
    const char* storage = line.data();
    screen.readLineInto(line, history, keys);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(line.data(), storage);
    // ">"s, "ab" fill row 24 once scrolled; "c" and then its cursor row 25;
    // the line end scrolls once more.
    EXPECT_EQ(rowText(screen, 23), Text(78, '>') + "ab");
    EXPECT_EQ(rowText(screen, 24), "c");
    EXPECT_EQ(screen.row(), 25);
    EXPECT_EQ(screen.column(), 1);
    EXPECT_FALSE(screen.cursor().visible);  // the line's cursor is gone
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.at(0), "abc");
}

// Enter ends a line on the row below its last character, an empty line on
// the row below its start: at column 1, at a column further on, and a line
// that fills its row.
TEST_F(ConsoleScreenTest, WhatFollowsALineReadGoesOnTheRowBelowItEmptyOrNot) {
    struct Case {
        int column;
        const char* typed;
        int nextRow;
    };
    for (const Case& c : {Case{1, "\r", 6}, Case{5, "\r", 6}, Case{1, "ab\r", 6},
                          Case{1,
                               "0123456789012345678901234567890123456789"
                               "0123456789012345678901234567890123456789\r",
                               6}}) {
        ScriptedKeys keys;
        LineHistory history;
        screen.clear();
        screen.moveCursor(5, c.column, false);
        keys.type(c.typed);
        Text line;
        screen.readLineInto(line, history, keys);
        screen.writeText("next");
        EXPECT_EQ(rowText(screen, c.nextRow), "next")
            << "typed '" << c.typed << "' at column " << c.column;
    }
}

TEST_F(ConsoleScreenTest, TheBreakAndTheEndOfInputEndTheRunWithTheScreenShown) {
    LineHistory history;
    struct Case {
        unsigned char control;
        bool canEnd;
        ExitKind kind;
        Text below;  // the row below the line
    };
    const Case cases[] = {{3, true, ExitKind::Break, "*Break*"},
                          {3, false, ExitKind::Break, "*Break*"},
                          {4, true, ExitKind::EndOfInput, ""}};
    for (const Case& c : cases) {
        ConsoleScreen fresh(colours);
        ScriptedKeys keys;
        keys.canEnd = c.canEnd;
        if (c.control == 3) keys.type("ab");
        keys.keys.push_back(Key{Key::Kind::Control, c.control});
        keys.type("typed ahead\r");
        try {
            Text line;
            fresh.readLineInto(line, history, keys);
            ADD_FAILURE() << "the line was returned";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, c.kind);
        }
        EXPECT_EQ(keys.shown, 1);
        EXPECT_EQ(rowText(fresh, 2), c.below);
        EXPECT_EQ(keys.keys.empty(), c.control == 3);
    }
    // Where the input cannot end, Ctrl+D is refused and the line goes on.
    ScriptedKeys keys;
    keys.canEnd = false;
    keys.keys.push_back(Key{Key::Kind::Control, 4});
    keys.type("ok\r");
    Text line;
    screen.readLineInto(line, history, keys);
    EXPECT_EQ(line, "ok");
    EXPECT_EQ(keys.refused, 1);
    EXPECT_EQ(keys.shown, 0);
}

}  // namespace
}  // namespace volmi
