#include "app/run_conversation.h"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/worked_example.h"

#include <cerrno>
#include <new>

#include "engine/clock.h"
#include "engine/random_source.h"
#include "engine/reply_texts.h"
#include "tests/support/recording_console.h"

namespace volmi {
namespace {

class RunConversationTest : public ::testing::Test {
protected:
    int run() { return runOn(console); }
    int runOn(RecordingConsole& target) {
        return runConversation({target, *runClock, fileSystem, reports, true});
    }
    bool shown(const Text& text) const { return console.writtenText().find(text) != Text::npos; }

    RecordingConsole console;
    RecordingReports reports;
    FixedClock clock;
    const Clock* runClock = &clock;
    MemoryFileSystem fileSystem;
};

TEST_F(RunConversationTest, AWholeConversationEndsWithQuit) {
    console.scriptKeys("\rn");
    for (const char* line : {"ann", "I need a rest.", "", "My mother hates me.", "quit"}) {
        console.scriptLine(line);
    }
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fileSystem.createdName, "VOLMI.OUT");
    EXPECT_EQ(fileSystem.contents, workedExampleTranscript());
}

TEST_F(RunConversationTest, QuitAtTheNamePromptLeavesTheSeparatorAlone) {
    console.scriptKeys("\rn");
    console.scriptLine("QUIT");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fileSystem.contents, std::string(80, '*') + "\r\n");
}

TEST_F(RunConversationTest, TheBreakShowsTheClosingPause) {
    console.scriptKeys("\rn");
    console.scriptLine("ann");
    console.scriptBreak();
    console.scriptKey("x");
    EXPECT_EQ(run(), 130);
    EXPECT_TRUE(shown("Hit any key to return to system\n"));
    EXPECT_EQ(console.keysLeft(), 0u);  // the pause took its key
    // Nothing is logged for the line the break cut off.
    const std::string ending = "STARTED BY ANN\r\n";
    EXPECT_EQ(fileSystem.contents.substr(fileSystem.contents.size() - ending.size()), ending);
}

TEST_F(RunConversationTest, AnUncreatableTranscriptEndsTheRunBeforeTheGreeting) {
    fileSystem.createError = EISDIR;
    console.scriptKeys("\rnx");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(shown("Hit any key to return to system\n"));
    EXPECT_FALSE(shown("WHO AM I TALKING TO?"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

// The random source is seeded from the clock's reading before the name is
// asked; the start line has a reading of its own, after the name. Lines
// without a keyword then get the generic replies that the seed of the first
// reading draws, whatever the second says.
TEST_F(RunConversationTest, TheRandomChoicesFollowTheStartTime) {
    for (const char* seconds : {"42", "43", "52"}) {
        const Text seedTime = Text("10:35:") + seconds;
        SteppingClock stepping({{"12-21-2024", seedTime}, {"12-21-2024", "10:36:07"}});
        runClock = &stepping;
        RecordingConsole freshConsole;
        freshConsole.scriptKeys("\rn");
        freshConsole.scriptLine("ann");
        const int turns = 8;
        for (int i = 1; i <= turns; ++i)
            freshConsole.scriptLine("Blorp " + std::to_string(i) + ".");
        freshConsole.scriptLine("quit");
        ASSERT_EQ(runOn(freshConsole), 0);

        RandomSource expected;
        seedRandomWith(expected, seedFromTexts(seedTime, "12-21-2024"));
        std::string transcript = std::string(80, '*') +
                                 "\r\nC> 12-21-2024 10:36:07 PROGRAM VOLMI STARTED BY ANN\r\n"
                                 "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?\r\n";
        for (int i = 1; i <= turns; ++i) {
            transcript += "U> BLORP " + std::to_string(i) + ".\r\nS> ";
            transcript += genericReplies[drawChoice(expected, 4) - 1];
            transcript += "\r\n";
        }
        EXPECT_EQ(fileSystem.contents, transcript + "U> QUIT\r\n") << "seeded at " << seedTime;
        EXPECT_EQ(stepping.readings, 2u);
    }
}

// A console that runs out of memory at the given steps: a turn's line, the
// closing pause.
struct ConsoleOutOfMemory : RecordingConsole {
    bool atTurn = false;
    bool atPause = false;
    int linesRead = 0;
    void readLineInto(Text& line) override {
        if (atTurn && ++linesRead > 1) throw std::bad_alloc();  // after the name
        RecordingConsole::readLineInto(line);
    }
    void writeLine(const Text& text) override {
        if (atPause && text == "Hit any key to return to system") throw std::bad_alloc();
        RecordingConsole::writeLine(text);
    }
};

// Memory that runs out at the end of a run, or while the end of a run that
// ran out is made, still says so, and the status is that of a fatal error.
TEST_F(RunConversationTest, MemoryRunningOutAtTheEndOfARunIsSaid) {
    struct Case {
        bool atTurn, atPause;
        std::vector<std::string> reported;
    };
    for (const Case& c :
         {Case{false, true, {"Out of memory"}},
          Case{true, false, {"Out of memory while running the conversation"}},
          Case{true, true, {"Out of memory while running the conversation", "Out of memory"}}}) {
        ConsoleOutOfMemory freshConsole;
        freshConsole.atTurn = c.atTurn;
        freshConsole.atPause = c.atPause;
        freshConsole.scriptKeys("\rn");
        freshConsole.scriptLine("ann");
        if (!c.atTurn) freshConsole.scriptBreak();
        freshConsole.scriptKey("x");
        reports.lines.clear();
        EXPECT_EQ(runOn(freshConsole), 1) << c.atTurn << c.atPause;
        EXPECT_EQ(reports.lines, c.reported) << c.atTurn << c.atPause;
    }
}

TEST_F(RunConversationTest, TheEndOfInputAtAnyWaitEndsTheRunQuietly) {
    const std::vector<std::pair<Text, std::vector<Text>>> scripts = {
        {"", {}}, {"\r", {}}, {"\rn", {}}, {"\rn", {"ann"}}, {"\ry\r", {"ann", "Hello."}}};
    for (const auto& [keys, lines] : scripts) {
        RecordingConsole freshConsole;
        freshConsole.scriptKeys(keys);
        for (const Text& line : lines) freshConsole.scriptLine(line);
        EXPECT_EQ(runOn(freshConsole), 0);
        EXPECT_EQ(freshConsole.writtenText().find("Hit any key"), Text::npos) << keys;
    }
}

}  // namespace
}  // namespace volmi
