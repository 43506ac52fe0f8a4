#include "app/run_conversation.h"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/worked_example.h"

#include <cerrno>

#include "tests/support/recording_console.h"
#include "engine/clock.h"

namespace volmi {
namespace {

class RunConversationTest : public ::testing::Test {
protected:
    int run() { return runOn(console); }
    int runOn(RecordingConsole& target) {
        return runConversation({target, clock, fileSystem, reports, true});
    }
    bool shown(const Text& text) const { return console.writtenText().find(text) != Text::npos; }

    RecordingConsole console;
    RecordingReports reports;
    FixedClock clock;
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
