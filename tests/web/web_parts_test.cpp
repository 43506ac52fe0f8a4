// The browser edition's C++ parts on the host, with the page side faked:
// the rows they draw, the keys they take, the transcript and the clock.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "platform/program_exit.h"
#include "presentation/colour_table.h"
#include "presentation/screen_console.h"
#include "tests/web/fake_page.h"
#include "web/browser_clock.h"
#include "web/browser_key.h"
#include "web/page_file_system.h"
#include "web/row_html.h"
#include "web/spoken_text.h"
#include "web/web_console.h"

namespace volmi {
namespace {

namespace fake = fake_page;

// A row's HTML as the text it shows (UTF-8).
std::string shown(const std::string& html) {
    std::string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            // Jumps to the end of the tag. This relies on a ">" in the text being escaped, as it
            // would otherwise look like the end of one.
            i = html.find('>', i);
        } else if (html.compare(i, 5, "&amp;") == 0) {
            // The loop adds one more, so 4 steps over the five characters of "&amp;".
            text += '&', i += 4;
        } else if (html.compare(i, 4, "&lt;") == 0) {
            text += '<', i += 3;
        } else if (html.compare(i, 4, "&gt;") == 0) {
            text += '>', i += 3;
        } else {
            text += html[i];
        }
    }
    return text;
}

// Takes blanks off the end only, so that a test can name a row's text without the blanks that fill
// it to column 80.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string shownRow(int row) {
    // Rows count from 1, as on the screen, so the element at 0 is not used.
    return trimmed(shown(fake::state().rows[static_cast<std::size_t>(row)]));
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

TEST(RowHtmlTest, RunsOfOneColourEscapedWithTheirGlyphs) {
    ColourTable colours;
    initColourTable(colours, "");
    ConsoleScreen screen(colours);
    screen.setColour(14);
    screen.writeText("A<&>");
    screen.setColour(12);
    // Bytes C9 and 01 are glyphs in code page 437, a frame corner and a face; the second must come
    // out as its glyph and not as a control character.
    screen.writeText("\xC9\x01");
    // Column 0 stands for no cursor. Four characters and two glyphs leave 80 - 6 = 74 blanks in
    // the default colour.
    EXPECT_EQ(rowHtml(screen, 1, 0, 7),
              "<span class=\"fg14\">A&lt;&amp;&gt;</span><span class=\"fg12\">\u2554\u263A</span>"
              "<span class=\"fg7\">" +
                  blanks(74) + "</span>");
    // The cursor's cell is a span of its own, in the colour given.
    EXPECT_EQ(rowHtml(screen, 1, 3, 10),
              "<span class=\"fg14\">A&lt;</span><span class=\"fg10 cursor\">&amp;</span>"
              "<span class=\"fg14\">&gt;</span><span class=\"fg12\">\u2554\u263A</span>"
              "<span class=\"fg7\">" +
                  blanks(74) + "</span>");
    // An empty row with the cursor in the last column: 79 blanks and the cursor's cell, which
    // stays apart although the colour is the same.
    EXPECT_EQ(rowHtml(screen, 2, 80, 7),
              "<span class=\"fg7\">" + blanks(79) + "</span><span class=\"fg7 cursor\"> </span>");
}

TEST(SpokenTextTest, ARowWithoutItsFramesAndRunsOfBlanks) {
    ColourTable colours;
    initColourTable(colours, "");
    ConsoleScreen screen(colours);
    // Frame and shading characters are left out and each run of blanks becomes one, while byte 82
    // is a letter and is kept as its Unicode character.
    screen.writeLine("\xC9\xCD\xCD\xBB  VOLMI   12R \xB1\xDB caf\x82  \xBA");
    screen.writeLine("");
    screen.writeLine("  \xC8\xCD\xCD\xBC");
    EXPECT_EQ(spokenRow(screen, 1), "VOLMI 12R caf\u00E9");
    EXPECT_EQ(spokenRow(screen, 2), "");
    EXPECT_EQ(spokenRow(screen, 3), "");  // a frame alone says nothing
}

TEST(BrowserKeyTest, PageKeysBecomeTheKeysOfTheTerminal) {
    struct Case {
        int packed;
        Key key;
    };
    // A character is turned into its code page 437 byte, while control and special keys keep their
    // code. The last two cases lie just past the ASCII control codes and in a kind that is not
    // known; both are refused.
    const Case cases[] = {
        {fake::character('a'), {Key::Kind::Character, 'a'}},
        {fake::character(U'\u00E9'), {Key::Kind::Character, 0x82}},  // é
        {fake::character(U'\u2550'), {Key::Kind::Character, 0xCD}},  // ═
        {fake::character(U'\u266A'), {Key::Kind::Refused, 0}},  // ♪ would be a CR in the line
        {fake::character(U'\u20AC'), {Key::Kind::Refused, 0}},  // € has no code page 437 byte
        {fake::character(U'\U0001F600'), {Key::Kind::Refused, 0}},
        {fake::control(13), {Key::Kind::Control, 13}},
        {fake::control(0x7F), {Key::Kind::Control, 0x7F}},
        {fake::control(3), {Key::Kind::Control, 3}},
        {fake::special(scan::Left), {Key::Kind::Special, scan::Left}},
        {fake::special(scan::F1), {Key::Kind::Special, scan::F1}},
        {fake::control(0x80), {Key::Kind::Refused, 0}},
        {7 * KeyKindStep, {Key::Kind::Refused, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(keyFromPage(c.packed), c.key) << "packed " << c.packed;
}

class WebConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The page side is one state shared by the whole program, so what an earlier test left has
        // to go first.
        fake::reset();
        initColourTable(colours, "");
    }
    ColourTable colours;
};

TEST_F(WebConsoleTest, TextWrapsAtColumn80AndScrollsPastRow25) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    // One character more than a row holds, so the last "x" wraps to row 2.
    console.writeText(std::string(81, 'x'));
    console.writeLine("");
    console.writeLine("third");
    console.draw();
    EXPECT_EQ(shownRow(1), std::string(80, 'x'));
    EXPECT_EQ(shownRow(2), "x");
    EXPECT_EQ(shownRow(3), "third");
    // "third" left the cursor on row 4, and 21 line ends bring it to row 25.
    for (int i = 0; i < 21; ++i) console.writeLine("");  // down to row 25
    // Written on row 25; its line end scrolls the screen by one, so the text ends up on row 24 and
    // the old row 2 on row 1.
    console.writeLine("last");
    console.draw();
    EXPECT_EQ(shownRow(1), "x");  // one row scrolled away
    EXPECT_EQ(shownRow(24), "last");
}

TEST_F(WebConsoleTest, DrawsOnlyTheRowsThatChanged) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(1, 1, false);
    console.draw();
    // The page has nothing yet, so the first draw sends all 25 rows.
    EXPECT_EQ(fake::state().drawn.size(), 25u);
    fake::state().drawn.clear();
    console.moveCursor(20, 1, false);
    console.setColour(14);
    console.writeLine("Press enter/return to continue.");
    console.draw();
    // The line end moves the cursor on to row 21, but a hidden cursor changes no cell there, so
    // row 20 is the only one sent.
    ASSERT_EQ(fake::state().drawn.size(), 1u);
    EXPECT_EQ(fake::state().drawn[0].first, 20);
    // rfind() from position 0 can match at the start only, so this is a test for a prefix.
    EXPECT_EQ(fake::state().drawn[0].second.rfind("<span class=\"fg14\">Press", 0), 0u);
    fake::state().drawn.clear();
    console.draw();
    EXPECT_TRUE(fake::state().drawn.empty());
}

TEST_F(WebConsoleTest, ReadLineEditsThroughTheLineEditorWithTheCursorShown) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(4, 1, false);
    console.setColour(10);
    fake::type("abc");
    // Left puts the cursor on the "c", so the "X" goes in before it.
    fake::state().keys.push_back(fake::special(scan::Left));
    fake::type("X");
    // No key left: the wait gives up the test's way, with the line drawn.
    EXPECT_THROW(console.readLine(), fake::NoKeyLeft);
    // The typed text has the colour set above, and the rest of the row keeps the default. Only the
    // start is compared, as blanks fill the remainder.
    const std::string start =
        "<span class=\"fg10\">abX</span><span class=\"fg10 cursor\">c</span><span class=\"fg7\"> ";
    EXPECT_EQ(fake::state().rows[4].substr(0, start.size()), start);
}

// The cursor moved to another row with nothing written: the row it left,
// unchanged otherwise, is drawn again without a cursor cell.
TEST_F(WebConsoleTest, TheRowThatTheCursorLeftShowsNoCursorCell) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.writeText("abc");
    console.moveCursor(4, 5, true);
    console.draw();
    // Makes sure that there was a cursor cell to lose; without it the check after the move could
    // pass for nothing.
    ASSERT_NE(fake::state().rows[4].find("cursor"), std::string::npos);
    console.moveCursor(6, 1, true);
    console.draw();
    EXPECT_EQ(fake::state().rows[4].find("cursor"), std::string::npos);
    EXPECT_NE(fake::state().rows[6].find("cursor"), std::string::npos);
}

TEST_F(WebConsoleTest, ReadLineReturnsTheLineAndRecallsItWithUp) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(4, 1, false);
    fake::type("caf");
    // Pushed as a code point, because type() takes each byte as a key of its own.
    fake::state().keys.push_back(fake::character(U'\u00E9'));
    fake::state().keys.push_back(fake::character(U'\u20AC'));  // refused with a beep
    fake::type(".\r");
    EXPECT_EQ(console.readLine(), "caf\x82.");
    EXPECT_EQ(fake::state().beeps, 1);
    // The recalled line comes from the same console, with the cursor at its end, so the "!" is
    // added after the full stop.
    fake::state().keys.push_back(fake::special(scan::Up));
    fake::type("!\r");
    EXPECT_EQ(console.readLine(), "caf\x82.!");
    console.draw();
    EXPECT_EQ(shownRow(4), "caf\u00E9.");
    EXPECT_EQ(shownRow(5), "caf\u00E9.!");
    // The second line end left the cursor's position on row 6, so a cursor still shown would be
    // there.
    EXPECT_EQ(fake::state().rows[6].find("cursor"),
              std::string::npos);  // hidden again after the line
}

TEST_F(WebConsoleTest, At255CharactersFurtherKeysAreRefusedAndTheLineScrollsOffTheLastRow) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(25, 1, false);
    console.writeText("> ");
    // Five more than a line can hold, and each of the five is refused with a beep. Enter is still
    // taken when the line is full.
    fake::type(std::string(260, 'a') + "\r");
    EXPECT_EQ(console.readLine(), std::string(255, 'a'));
    EXPECT_EQ(fake::state().beeps, 5);
    console.draw();
    // "> " and 255 characters take four rows; the screen scrolled to show them
    // and then the line end.
    EXPECT_EQ(shownRow(21), "> " + std::string(78, 'a'));
    // The first row takes 78 characters after "> ", the next two take 160, and 17 remain. Three
    // scrolls for the text and one for the line end move the first row from 25 to 21.
    EXPECT_EQ(shownRow(24), std::string(255 - 78 - 160, 'a'));
    EXPECT_EQ(shownRow(25), "");
}

TEST_F(WebConsoleTest, CtrlCWhileALineIsReadIsTheBreak) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(4, 1, false);
    fake::type("ab");
    fake::state().keys.push_back(fake::control(3));
    // Keys that wait behind the Ctrl-C; the break has to throw them away so that nothing reads
    // them later.
    fake::type("typed ahead\r");
    try {
        console.readLine();
        FAIL() << "no break";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.kind, ExitKind::Break);
    }
    EXPECT_TRUE(fake::state().keys.empty());
    EXPECT_EQ(fake::state().discards, 1);
    // There is no draw() before this: the break puts the line and its own message on the page
    // before the exception leaves readLine().
    EXPECT_EQ(shownRow(4), "ab");
    EXPECT_EQ(shownRow(5), "*Break*");
}

TEST_F(WebConsoleTest, KeyWaitsDropRefusedKeys) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    fake::state().keys.push_back(fake::character(U'\u20AC'));
    fake::state().keys.push_back(fake::special(scan::F1));
    fake::state().keys.push_back(fake::control(13));
    // The refused key is dropped with a beep and the same wait goes on to F1. A special key is a
    // zero byte and its scan code, so the length has to be given or the string would end at the
    // zero.
    EXPECT_EQ(console.waitKey(), std::string("\0\x3B", 2));
    EXPECT_EQ(console.waitKey(), "\r");
    EXPECT_EQ(fake::state().beeps, 1);
}

TEST_F(WebConsoleTest, ScreenReadersAreToldEachNewScreenOnceAndNoTypedKey) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    // One exchange: a cleared screen, the reply on row 2, and a line read on row 4. The text is
    // spoken when the console comes to wait for a key.
    const auto turn = [&console](const std::string& reply, const std::string& typed) {
        console.clearScreen();
        console.moveCursor(2, 1, false);
        console.writeLine(reply);
        console.moveCursor(4, 1, false);
        fake::type(typed + "\r");
        return console.readLine();
    };
    EXPECT_EQ(turn("HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?", "I am sad."), "I am sad.");
    // The two blanks after "ANN." are said as one, and the line typed in this turn is not among
    // the spoken texts.
    EXPECT_EQ(fake::state().spoken,
              std::vector<std::string>{"HELLO ANN. WHAT CAN I HELP YOU WITH TODAY?"});
    // Without a clear, only what came since: the typed line and the report.
    console.writeLine("Hit any key to return to system");
    // Both keys are there before the first wait, so neither wait runs out of keys.
    fake::type("xy");
    console.waitKey();
    console.waitKey();  // nothing new: nothing said
    ASSERT_EQ(fake::state().spoken.size(), 2u);
    // The finished line is said now as part of the screen, together with the report and in one
    // piece.
    EXPECT_EQ(fake::state().spoken[1], "I am sad. Hit any key to return to system");
    // The same screen again after a clear is said again.
    turn("WHY ARE YOU SAD?", "");
    // Same text as the turn before; the clear at the start of the turn is what makes it new.
    turn("WHY ARE YOU SAD?", "");
    EXPECT_EQ(fake::state().spoken.size(), 4u);
    EXPECT_EQ(fake::state().spoken[3], "WHY ARE YOU SAD?");
}

// A reply over 80 columns: the word cut at column 80 is said whole, rows
// that do not run on are apart by a blank, and the reply is said once.
TEST_F(WebConsoleTest, RowsThatRunOnAreSaidAsOneText) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    // 70 letters and " AND THE B" fill the 80 columns, so the row ends inside BOATS and the next
    // one carries on the word.
    const std::string reply = std::string(70, 'A') + " AND THE BOATS ARE OUT AT SEA.";
    console.moveCursor(2, 1, false);
    console.writeLine(reply);                       // "...AND T" / "HE BOATS..."
    console.writeLine(std::string(79, 'B') + " ");  // ends in a blank at column 80
    console.writeLine("C");
    fake::type("\r");
    console.waitKey();
    ASSERT_EQ(fake::state().spoken.size(), 1u);
    // Each join has a single blank: the one at column 80 is not doubled by the one put between
    // rows.
    EXPECT_EQ(fake::state().spoken[0], reply + " " + std::string(79, 'B') + " C");
}

// The line being read reaches the page after each key, with its cursor;
// none once the line is done, and nothing told again that did not change.
TEST_F(WebConsoleTest, TheLineBeingReadIsShownToThePageWithItsCursor) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.moveCursor(4, 1, false);
    fake::type("ab");
    fake::state().keys.push_back(fake::special(scan::Left));
    fake::state().keys.push_back(fake::character(U'\u00E9'));
    EXPECT_THROW(console.readLine(), fake::NoKeyLeft);
    // The page gets the line as UTF-8, not as the code page byte that the console keeps.
    EXPECT_EQ(fake::state().line, "a\u00E9b");
    // Counted in characters from 0: the cursor is after "a" and the accented letter. In bytes it
    // would be 3.
    EXPECT_EQ(fake::state().lineCursor, 2);
    // Empties the page side only; the console is the same one, and the line that the exception cut
    // short must not turn up in the next.
    fake::reset();
    fake::type("x\r");
    EXPECT_EQ(console.readLine(), "x");
    console.draw();
    EXPECT_EQ(fake::state().line, "");
    EXPECT_EQ(fake::state().lineCursor, -1);
    // Taken after a draw, so that the second draw has nothing new to tell and the count must stand
    // still.
    const int shows = fake::state().lineShows;
    console.draw();
    EXPECT_EQ(fake::state().lineShows, shows);
}

TEST_F(WebConsoleTest, TheReportTakesARowOfItsOwn) {
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    console.writeText("Hello.");
    // The cursor is still on row 1 behind "Hello.", so the report would otherwise run on from it.
    console.makeRoomForReport();
    console.writeLine("Disk full while writing VOLMI.OUT");
    console.draw();
    EXPECT_EQ(shownRow(1), "Hello.");
    EXPECT_EQ(shownRow(2), "Disk full while writing VOLMI.OUT");
}

TEST(PageFileSystemTest, TheFileStartsEmptyAndAFullRoomIsAFullDisk) {
    fake::reset();
    fake::state().transcript = "an earlier run";
    // Room for 10 characters: the first 8 fit, and 3 more would make 11.
    fake::state().room = 10;
    PageFileSystem fileSystem;
    std::unique_ptr<WritableFile> file;
    ASSERT_EQ(fileSystem.createFile("VOLMI.OUT", file), 0);
    EXPECT_EQ(fake::state().transcript, "");
    EXPECT_EQ(file->write("12345678", 8), 0);
    EXPECT_EQ(file->write("123", 3), ENOSPC);
    // The refused block leaves nothing behind, not even the two characters that would have fitted.
    EXPECT_EQ(fake::state().transcript, "12345678");
    EXPECT_EQ(file->close(), 0);
}

TEST(BrowserClockTest, TheLocalDateAndTimeInTheProgramsForm) {
    fake::reset();
    // Year, month, day, hour, minute, second. The one-digit values show that the date and time are
    // filled out with zeros, and the month comes first in the date.
    fake::state().now = {2025, 3, 7, 9, 5, 1};
    BrowserClock clock;
    const ClockReading now = clock.now();
    EXPECT_EQ(now.date, "03-07-2025");
    EXPECT_EQ(now.time, "09:05:01");
}

}  // namespace
}  // namespace volmi
