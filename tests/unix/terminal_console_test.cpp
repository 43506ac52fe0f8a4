// The terminal console against a scripted terminal: what goes out between
// two keys, and the redraws from its own copy of the screen.
#include "unix/terminal_console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

#include "platform/program_exit.h"
#include "presentation/screen_console.h"
#include "tests/support/fake_terminal.h"

namespace volmi {
namespace {

using Step = FakeTerminal::Step;

// xterm-256color's strings.
const std::string Clear = "\x1b[H\x1b[2J";
const std::string Yellow = "\x1b[93m";
const std::string CursorHidden = "\x1b[?25l";
const std::string KeypadOn = "\x1b[?1h\x1b=";

// A step holds the typed bytes, the flags for continued and resized, the new size as rows then
// columns, and whether it is a pause. These four helpers fill in one kind of step each.
Step typed(std::string bytes) { return Step{std::move(bytes), {}, {0, 0}}; }
Step continued() { return Step{{}, {true, false}, {0, 0}}; }
Step resizedTo(int rows, int columns) { return Step{{}, {false, true}, {rows, columns}}; }
Step pause() { return Step{{}, {}, {0, 0}, true}; }

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& haystack, const std::string& needle) {
    int found = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++found;
    }
    return found;
}

class TerminalConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { load("xterm-256color"); }

    // Puts a fresh terminal description in terminfo_. open() moves it away, so a test that opens a
    // second console has to load again first.
    void load(const char* term) {
        std::unique_ptr<Terminfo> terminfo = Terminfo::load(term);
        // A failed assertion returns from load() only, and terminfo_ then keeps what it held.
        ASSERT_NE(terminfo, nullptr) << "no terminfo entry for " << term;
        terminfo_ = std::move(terminfo);
        initColourTable(colours_, "");
    }

    // The console on the scripted terminal, which starts at the given size.
    std::unique_ptr<ScreenConsole> open(std::vector<Step> steps, TerminalSize size = {25, 80}) {
        // The fake terminal shares this state, so a test can still read the writes after the
        // console has taken ownership of the terminal.
        state_->steps.assign(steps.begin(), steps.end());
        state_->size = size;
        std::unique_ptr<TerminalConsole> terminal = TerminalConsole::open(
            std::move(terminfo_), std::make_unique<FakeTerminal>(state_), DisplayEncoder::utf8());
        if (!terminal) return nullptr;
        return std::make_unique<ScreenConsole>(colours_, std::move(terminal));
    }
    const std::vector<std::string>& writes() const { return state_->writes; }
    // Joins the writes, so that a string can be looked for or counted whichever write it went out
    // in.
    std::string everything() const {
        std::string all;
        for (const std::string& bytes : writes()) all += bytes;
        return all;
    }

    ColourTable colours_;
    std::unique_ptr<Terminfo> terminfo_;
    std::shared_ptr<FakeTerminal::State> state_ = std::make_shared<FakeTerminal::State>();
};

TEST_F(TerminalConsoleTest, KeysTypedAtTheEndOfALineCostTheirCharacters) {
    auto console = open({typed("a"), typed("b"), typed("c"), typed("\r")});
    console->clearScreen();
    console->setColour(10);
    EXPECT_EQ(console->readLine(), "abc");
    // The first write is the screen and the cursor; the next the green "a".
    ASSERT_GE(writes().size(), 4u);
    // The colour and the cursor are already right after the "a", so a further key costs one byte.
    EXPECT_EQ(writes()[2], "b");
    EXPECT_EQ(writes()[3], "c");
}

TEST_F(TerminalConsoleTest, AnEditInTheMiddleRedrawsFromTheCursorToTheEndOfTheLine) {
    // Output goes out when the console waits for a key. Six steps therefore give six writes: the
    // screen, "abcd", and one for each of the four edits. What Enter does comes after the last
    // wait.
    auto console = open(
        {typed("abcd"), typed("\x1b[D"), typed("\x1b[D"), typed("X"), typed("\x7f"), typed("\r")});
    console->clearScreen();
    EXPECT_EQ(console->readLine(), "abcd");
    ASSERT_EQ(writes().size(), 6u);
    EXPECT_EQ(writes()[2], "\b");           // Left
    EXPECT_EQ(writes()[3], "\b");           // Left
    // "abcd" leaves the cursor at column 5, and the two moves bring it to column 3, on the "c".
    EXPECT_EQ(writes()[4], "Xcd\b\b");      // X before "cd"
    // Back to column 3, "cd" goes over "Xc", the blank wipes the old "d" at column 5, and three
    // steps back from column 6 end at column 3.
    EXPECT_EQ(writes()[5], "\bcd \b\b\b");  // Backspace: X goes, "cd" moves back
}

TEST_F(TerminalConsoleTest, SendsNoStateAlreadyInForce) {
    // One key for each of the three waits; each wait is where pending output would be sent.
    auto console = open({typed("x"), typed("y"), typed("z")});
    console->clearScreen();
    console->moveCursor(1, 1, false);
    console->setColour(14);
    console->writeText("one ");
    console->setColour(14);
    console->writeLine("two");
    EXPECT_EQ(console->waitKey(), "x");
    console->clearScreen();
    console->moveCursor(1, 1, false);
    // The screen is already clear at this point, so this must not add a second clear to the one
    // above.
    console->clearScreen();
    EXPECT_EQ(console->waitKey(), "y");
    console->clearScreen();
    // Moves a hidden cursor, which changes nothing that can be seen.
    console->moveCursor(20, 1, false);
    EXPECT_EQ(console->waitKey(), "z");
    console->restore();

    const std::string all = everything();
    EXPECT_EQ(count(all, Yellow), 1) << "a colour in force sent again";
    EXPECT_EQ(count(all, CursorHidden), 1) << "a hidden cursor hidden again";
    // One clear belongs to the first screen and one follows the "x"; the other two clearScreen()
    // calls find the screen already clear.
    EXPECT_EQ(count(all, Clear), 2) << "the clear of a cleared screen sent";
    EXPECT_EQ(count(all, "\x1b[1;1H"), 0) << "a move to where the clear left the cursor";
    // After "y" nothing at all: the screen is clear and the cursor hidden.
    ASSERT_EQ(writes().size(), 2u)
        << "a clear of a cleared screen, or a move of a hidden cursor, sent";
    EXPECT_EQ(writes()[1], Clear);
}

TEST_F(TerminalConsoleTest, WithEightColoursBoldIsSentOnceAndEndedOnlyByAllAttributesOff) {
    // Replaces the 256-colour entry that SetUp() loaded, and has to come before open(), which
    // takes it.
    load("xterm");
    auto console = open({typed("x")});
    console->clearScreen();
    console->moveCursor(1, 1, false);
    // Slot 10 comes twice to show that the second "o" follows with no colour string between. Slot
    // 7 is the one without bold among slots that need it.
    for (const int slot : {14, 10, 10, 7, 12}) {
        console->setColour(slot);
        console->writeText("o");
    }
    EXPECT_EQ(console->waitKey(), "x");
    // Yellow (bold 3), light green (bold 2), light grey (no bold: all off,
    // then 7 on black), light red (bold 1).
    const std::string off = "\x1b(B\x1b[m";
    // Slots from 8 up are the bold form of the slot 8 lower, and the terminal numbers red and blue
    // the other way round: 14 is 8 + 6, and 6 (binary 110) becomes 3 (011). All attributes off
    // also drops the colours, so both 37 and 40 have to follow it.
    EXPECT_NE(
        writes()[0].find("\x1b[1m\x1b[33mo\x1b[32moo" + off + "\x1b[37m\x1b[40mo\x1b[1m\x1b[31mo"),
        std::string::npos)
        << writes()[0];
}

TEST_F(TerminalConsoleTest, CtrlLRedrawsTheWholeScreenFromItsCopy) {
    auto console = open({typed("I am"), typed("\x0c"), typed("\r")});
    console->clearScreen();
    console->setColour(14);
    console->writeLine("HELLO");
    console->setColour(10);
    EXPECT_EQ(console->readLine(), "I am");
    // The first write is the screen, the second the typed text, the third the answer to Ctrl-L.
    const std::string redraw = writes()[2];
    EXPECT_NE(redraw.find(Clear), std::string::npos);
    EXPECT_NE(redraw.find("HELLO"), std::string::npos);
    EXPECT_NE(redraw.find("I am"), std::string::npos);
}

TEST_F(TerminalConsoleTest, AStopHandsTheTerminalBackAndTheContinueRedrawsTheLineBeingTyped) {
    // The two ways to come back: Ctrl-Z typed at the console, which has to suspend itself, and a
    // continue after a stop that the console had no part in.
    for (const Step& stop : {typed("\x1a"), continued()}) {
        // The console of the pass before took the terminal description, so each pass loads it
        // again.
        SetUp();
        // A new state, so that the writes and the counts of suspends and retakes start from
        // nothing.
        state_ = std::make_shared<FakeTerminal::State>();
        auto console = open({typed("ab"), stop, typed("c"), typed("\r")});
        console->clearScreen();
        console->writeLine("HELLO");
        EXPECT_EQ(console->readLine(), "abc");
        // Only the Ctrl-Z step has typed bytes, so it is the one that expects a suspend.
        EXPECT_EQ(state_->suspends, stop.typed.empty() ? 0 : 1);
        EXPECT_EQ(state_->retakes, 1);
        ASSERT_GE(writes().size(), 3u);
        const std::string redraw = writes()[2];
        // The keypad string has to come first: the terminal is put back in its mode before the
        // screen is drawn.
        EXPECT_EQ(redraw.find(KeypadOn), 0u);
        EXPECT_NE(redraw.find(Clear), std::string::npos);
        EXPECT_NE(redraw.find("HELLO"), std::string::npos);
        EXPECT_NE(redraw.find("ab"), std::string::npos);
    }
}

TEST_F(TerminalConsoleTest, ASmallTerminalShowsANoticeAndTakesKeysUntilItIsLargeEnough) {
    // The starting size is 20 rows by 50 columns. The notice gives the columns first, hence "50 x
    // 20".
    auto console = open({typed("ab"), resizedTo(24, 80), typed("\r")}, {20, 50});
    console->clearScreen();
    console->writeLine("HELLO");
    EXPECT_EQ(console->readLine(), "ab");
    // Three steps but two writes: the keys typed while the notice stands change nothing on the
    // terminal.
    ASSERT_EQ(writes().size(), 2u);
    const std::string whileSmall = writes()[0];
    EXPECT_NE(whileSmall.find("This terminal is 50 x 20;"), std::string::npos);
    EXPECT_EQ(whileSmall.find("HELLO"), std::string::npos);
    // The keys are kept for the line but not echoed; they first show in the redraw after the
    // resize.
    EXPECT_EQ(whileSmall.find("ab"), std::string::npos);
    const std::string redraw = writes()[1];
    EXPECT_NE(redraw.find("ab"), std::string::npos);
    EXPECT_EQ(redraw.find("This terminal"), std::string::npos);
}

TEST_F(TerminalConsoleTest, RowTwentyFiveIsNotDrawnOnATerminalOfTwentyFourRows) {
    auto console = open({typed("x")}, {24, 80});
    console->clearScreen();
    console->moveCursor(24, 1, false);
    console->writeText("row 24");
    // Row 25 can still be written to in the console's own copy; it is only not sent.
    console->moveCursor(25, 1, false);
    console->writeText("row 25");
    EXPECT_EQ(console->waitKey(), "x");
    EXPECT_NE(everything().find("row 24"), std::string::npos);
    EXPECT_EQ(everything().find("row 25"), std::string::npos);
}

// After a lead byte only the rest of its character can come: a slow line
// (the bytes further apart than an Esc waits) still gives the character; a
// character cut by the end of the input is no reason to wait on.
TEST_F(TerminalConsoleTest, TheRestOfAUtf8CharacterIsWaitedForHoweverSlowItComes) {
    // C3 A9 is the UTF-8 form of U+00E9, which is byte 82 in code page 437. The two pauses come
    // between its halves.
    auto console = open({typed("caf\xC3"), pause(), pause(), typed("\xA9"), typed("\r")});
    console->clearScreen();
    EXPECT_EQ(console->waitKey(), "c");
    EXPECT_EQ(console->waitKey(), "a");
    EXPECT_EQ(console->waitKey(), "f");
    // The three waits above took "c", "a" and "f", so the line holds the slow character alone.
    EXPECT_EQ(console->readLine(), "\x82");
    EXPECT_EQ(everything().find('\a'), std::string::npos) << "a beep for a slow character";
}

TEST_F(TerminalConsoleTest, AUtf8CharacterCutByTheEndOfInputEndsTheRun) {
    // The script ends after the lead byte, so the wait for the second byte meets the end of the
    // input.
    auto console = open({typed("caf\xC3")});
    console->clearScreen();
    try {
        console->readLine();
        ADD_FAILURE() << "the line was read";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.kind, ExitKind::EndOfInput);
    }
}

// Only the terminal gone (EIO, ENXIO, EBADF: the device's End) ends the run
// quietly; any other failing read is a fatal error with its message.
TEST_F(TerminalConsoleTest, AReadThatFailsIsAFatalErrorWithItsMessage) {
    for (const auto& [error, message] : {std::pair<int, const char*>{ENOMEM, "Out of memory"},
                                         {EFAULT, "Device I/O error"},
                                         {EINVAL, "Device I/O error"}}) {
        // Loads the terminal description again for this pass. The state may stay, since open()
        // replaces its steps and the writes are not looked at here.
        SetUp();
        state_->readError = error;
        auto console = open({typed("ab")});
        console->clearScreen();
        try {
            console->readLine();
            ADD_FAILURE() << "the line was read for errno " << error;
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, ExitKind::Fatal);
            // The error number is turned into the message of the table above, and the text after
            // it says what was being done.
            EXPECT_EQ(fatalErrorLine(exit), std::string(message) + " while reading standard input");
        }
    }
}

}  // namespace
}  // namespace volmi
