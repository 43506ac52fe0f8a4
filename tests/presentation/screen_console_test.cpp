// The screen console's own rules against a host that notes every call: the
// restore row, the report row, the hand-back once, and the one key loop.
#include "presentation/screen_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_exit.h"

namespace volmi {
namespace {

// The test fixture owns this and the host only refers to it, so the log can still be read after
// the console and its host are gone.
struct Calls {
    std::vector<std::string> log;  // the host's calls in order, with their arguments
    // An entry without a key stands for a wait that ended with none.
    std::deque<std::optional<Key>> keys;
    bool reportsShareScreen = false;
    bool drawFails = false;
};

class NotingHost : public ScreenHost {
public:
    explicit NotingHost(Calls& calls) : calls_(calls) {}

    void draw(ConsoleScreen&, bool placeCursor) override {
        note(placeCursor ? "draw" : "draw out");
        // The call is noted before the throw, so a draw that fails still shows in the log.
        if (calls_.drawFails) throw ProgramExit{ExitKind::EndOfInput, {}, {}};
    }
    std::optional<Key> nextKey(ConsoleScreen&, int timeoutMs) override {
        note("key " + std::to_string(timeoutMs));
        // Running out of keys throws instead of returning no key, because the console asks again
        // after an empty answer and the test would never end.
        if (calls_.keys.empty()) throw ProgramExit{ExitKind::EndOfInput, {}, {}};
        const std::optional<Key> key = calls_.keys.front();
        calls_.keys.pop_front();
        return key;
    }
    void beep() override { note("beep"); }
    void dropTypedAhead() override { note("drop"); }
    bool inputCanEnd() const override { return true; }
    void waitBegins(const ConsoleScreen&) override { note("wait"); }
    void setRestoreRow(int row) override { note("restore row " + std::to_string(row)); }
    void scrolling(ConsoleScreen&) override { note("scrolling"); }
    bool reportsShareScreen() const override { return calls_.reportsShareScreen; }
    void placeReportRow(int row) override { note("report row " + std::to_string(row)); }
    void release() override { note("release"); }

private:
    void note(const std::string& call) { calls_.log.push_back(call); }
    Calls& calls_;
};

class ScreenConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { initColourTable(colours_, ""); }

    std::unique_ptr<ScreenConsole> open() {
        return std::make_unique<ScreenConsole>(colours_, std::make_unique<NotingHost>(calls_));
    }
    // The calls since the last look.
    std::vector<std::string> calls() {
        std::vector<std::string> log;
        // The swap leaves the shared log empty, so each look sees only what came after the one
        // before. A bare calls() throws away the calls of the setup.
        log.swap(calls_.log);
        return log;
    }

    ColourTable colours_;
    Calls calls_;
};

using Log = std::vector<std::string>;

TEST_F(ScreenConsoleTest, TheRestoreRowFollowsTheLowestTextThroughScrollsAndClears) {
    auto console = open();
    console->moveCursor(24, 1, false);
    console->writeLine("row 24");
    console->writeText("row 25");
    // Moving the cursor notes nothing; only text counts. The line end after "row 24" adds no row
    // of its own either, so 25 comes with the next text.
    EXPECT_EQ(calls(), (Log{"restore row 24", "restore row 25"}));
    console->writeText(" and more");  // a row already counted: nothing new
    EXPECT_EQ(calls(), Log{});
    console->writeLine("");  // the line end at row 25 scrolls the text up a row
    // The texts on rows 24 and 25 move to 23 and 24, which makes 24 the lowest. The new row 25 is
    // empty until "x" is written there.
    EXPECT_EQ(calls(), (Log{"scrolling", "restore row 24"}));
    console->writeText("x");
    EXPECT_EQ(calls(), Log{"restore row 25"});
    console->clearScreen();
    // Row 0 says that no row holds text any more.
    EXPECT_EQ(calls(), Log{"restore row 0"});
}

TEST_F(ScreenConsoleTest, AReportGoesBelowTheTextOrIsALineOfASharedScreen) {
    auto console = open();
    console->writeText("half a row");
    calls();
    // The text is on row 1, so the report is placed on row 2. No restore row follows, which shows
    // that the report was not written to the console's own screen.
    EXPECT_FALSE(console->showReport("Disk full"));
    EXPECT_EQ(calls(), (Log{"draw out", "report row 2"}));

    calls_.reportsShareScreen = true;
    // The new console is made before the old one is destroyed, and both note into the same log.
    // The calls() below discards what either noted before the report.
    console = open();
    console->writeText("half a row");
    calls();
    console->makeRoomForReport();
    // The report's own line end takes the row below the text.
    EXPECT_EQ(calls(), (Log{"draw out", "report row 2", "restore row 2"}));
    EXPECT_TRUE(console->showReport("Disk full"));
    // Row 1 holds the text and row 2 went to the line end made for the report, so the report
    // itself lands on row 3.
    EXPECT_EQ(calls(), (Log{"restore row 3", "draw out"}));
}

TEST_F(ScreenConsoleTest, TheHostIsHandedBackOnceWhateverTheLastDrawDoes) {
    for (const bool drawFails : {false, true}) {
        calls_.drawFails = drawFails;
        {
            // The inner block destroys the console before the second look at the log, where a
            // repeated release would show. In the second round the draw throws, and the release
            // must follow all the same.
            auto console = open();
            console->restore();
            EXPECT_EQ(calls(), (Log{"draw out", "release"})) << "draw fails: " << drawFails;
        }
        EXPECT_EQ(calls(), Log{}) << "handed back again as the console went";
    }
}

TEST_F(ScreenConsoleTest, AKeyWaitAsksUntilAKeyComesAndBeepsAtRefusedOnes) {
    auto console = open();
    // The empty answer only makes the console ask again, the refused key beeps and asks again, and
    // F1 ends the wait: three asks and one beep.
    calls_.keys = {std::nullopt, Key{Key::Kind::Refused, 0}, Key{Key::Kind::Special, scan::F1}};
    // A special key comes back as a zero byte and its scan code. The length is given because a
    // string built from the literal alone would stop at the zero.
    EXPECT_EQ(console->waitKey(), std::string("\0\x3B", 2));
    EXPECT_EQ(calls(), (Log{"wait", "key -1", "key -1", "beep", "key -1"}));
    // A line: the wait begins once, however many keys it takes.
    calls_.keys = {Key{Key::Kind::Character, 'a'}, Key{Key::Kind::Control, '\r'}};
    EXPECT_EQ(console->readLine(), "a");
    const Log line = calls();
    // Counted rather than compared as a whole log, since the echoed "a" brings calls of its own
    // between the waits.
    EXPECT_EQ(std::count(line.begin(), line.end(), "wait"), 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), "key -1"), 2);
}

TEST_F(ScreenConsoleTest, TheBreakDropsTheKeysTypedAheadAndDrawsTheScreen) {
    auto console = open();
    calls_.keys = {Key{Key::Kind::Control, control::CtrlC}};
    try {
        console->readLine();
        ADD_FAILURE() << "no break";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.kind, ExitKind::Break);
    }
    // "*Break*" on the row below the line, then the screen drawn.
    EXPECT_EQ(calls(), (Log{"wait", "key -1", "drop", "restore row 2", "draw"}));
}

}  // namespace
}  // namespace volmi
