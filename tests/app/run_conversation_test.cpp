#include "app/run_conversation.h"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/worked_example.h"

#include <algorithm>
#include <cerrno>

#include "console/colour_table.h"
#include "tests/support/recording_console.h"
#include "engine/clock.h"
#include "transcript/file_system.h"

namespace volmi {
namespace {

using Op = ConsoleOperation;

// Keeps the one file in memory, or fails to create it.
class MemoryFileSystem : public FileSystem {
public:
    std::string contents;
    int createError = 0;

    int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) override {
        if (createError) return createError;
        EXPECT_EQ(name, "VOLMI.OUT");
        contents.clear();
        file = std::make_unique<File>(contents);
        return 0;
    }

private:
    struct File : WritableFile {
        explicit File(std::string& contents) : contents(contents) {}
        int write(const char* data, std::size_t size) override {
            contents.append(data, size);
            return 0;
        }
        int close() override { return 0; }
        std::string& contents;
    };
};

class RunConversationTest : public ::testing::Test {
protected:
    int run(const Text& commandLineText = "") { return runOn(console, commandLineText); }
    int runOn(RecordingConsole& target, const Text& commandLineText = "") {
        const ConsoleOpener open = [this, &target](const ColourTable& filled) -> Console& {
            colourAtOpening = filled.colourOf(14);
            return target;
        };
        return runConversation({colours, open, clock, fileSystem, commandLineText, true});
    }
    bool shown(const Text& line) const {
        const auto& ops = console.operations();
        return std::find(ops.begin(), ops.end(), Op::writeLine(line)) != ops.end();
    }

    RecordingConsole console;
    ColourTable colours;
    int colourAtOpening = -1;  // slot 14 of the table the console was opened on
    FixedClock clock;
    MemoryFileSystem fileSystem;
};

TEST_F(RunConversationTest, AWholeConversationEndsWithQuit) {
    console.scriptKeys("\rn");
    for (const char* line : {"ann", "I need a rest.", "", "My mother hates me.", "quit"}) {
        console.scriptLine(line);
    }
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(fileSystem.contents, workedExampleTranscript());
    EXPECT_EQ(colours.colourOf(14), 14);
}

TEST_F(RunConversationTest, QuitAtTheNamePromptLeavesTheSeparatorAlone) {
    console.scriptKeys("\rn");
    console.scriptLine("QUIT");
    EXPECT_EQ(run("/m"), 0);
    EXPECT_EQ(fileSystem.contents, std::string(80, '*') + "\r\n");
    EXPECT_EQ(colours.colourOf(14), 7);
    EXPECT_EQ(colourAtOpening, 7);  // the console opens on the table already filled
}

TEST_F(RunConversationTest, TheBreakShowsTheClosingPause) {
    console.scriptKeys("\rn");
    console.scriptLine("ann");
    console.scriptBreak();
    console.scriptKey("x");
    EXPECT_EQ(run(), 130);
    EXPECT_TRUE(shown("Hit any key to return to system"));
    EXPECT_EQ(console.operations().back(), Op::waitKey("x"));
    // Nothing is logged for the line the break cut off.
    const std::string ending = "STARTED BY ANN\r\n";
    EXPECT_EQ(fileSystem.contents.substr(fileSystem.contents.size() - ending.size()), ending);
}

TEST_F(RunConversationTest, AnUncreatableTranscriptEndsTheRunBeforeTheGreeting) {
    fileSystem.createError = EISDIR;
    console.scriptKeys("\rnx");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(shown("Hit any key to return to system"));
    EXPECT_FALSE(shown(".  WHO AM I TALKING TO?"));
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
        const auto& ops = freshConsole.operations();
        EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::writeLine("Hit any key to return to system")), 0);
    }
}

}  // namespace
}  // namespace volmi
