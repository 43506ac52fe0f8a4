#include "transcript/transcript.h"

#include <gtest/gtest.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/worked_example.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "transcript/transcript_file.h"
#include "unix/posix/posix_file_system.h"

namespace volmi {
namespace {

// The ProgramExit that the action throws, or none when it returns.
template <typename Action>
std::optional<ProgramExit> exitOf(Action action) {
    try {
        action();
    } catch (const ProgramExit& exit) {
        return exit;
    }
    return std::nullopt;
}

// Runs each test in a fresh empty directory.
class TemporaryDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/volmi-transcript-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(directory_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous_), 0);
        ASSERT_EQ(std::system(("rm -rf " + directory_).c_str()), 0);
    }
    static std::string fileBytes() {
        std::ifstream in(TranscriptFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string directory_;
    char previous_[4096];
    PosixFileSystem fileSystem_;
    FixedClock clock_;
};

TEST_F(TemporaryDirectoryTest, WritesAWholeConversationWithCrLfLines) {
    ConversationState state;
    openTranscript(state, fileSystem_);
    writeSeparatorLine(state);
    state.userName = "ANN";
    writeStartLine(state, clock_);
    const std::vector<std::pair<Text, Text>> turns = {
        {"HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?", "I NEED A REST."},
        {"WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?", ""},
        {"DO YOU HAVE A PROBLEM?", "MY MOTHER HATES ME."},
        {"TELL ME MORE ABOUT YOUR FAMILY.", "QUIT"},
    };
    for (const auto& [reply, line] : turns) {
        state.replyText = reply;
        writeTurnLines(state, line);
    }
    closeTranscript(state);

    EXPECT_EQ(fileBytes(), workedExampleTranscript());
}

TEST_F(TemporaryDirectoryTest, EachLineReachesTheFileBeforeClose) {
    ConversationState state;
    openTranscript(state, fileSystem_);
    writeSeparatorLine(state);
    writeTurnLines(state, Text("\x82\xC9 \x01", 4));
    EXPECT_EQ(fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> \x82\xC9 \x01\r\n");
    closeTranscript(state);
    closeTranscript(state);  // a second close is harmless
}

TEST_F(TemporaryDirectoryTest, ASecondRunReplacesTheFirst) {
    for (const char* name : {"A LONGER FIRST NAME", "BO"}) {
        ConversationState state;
        openTranscript(state, fileSystem_);
        state.userName = name;
        writeStartLine(state, clock_);
        closeTranscript(state);
    }
    EXPECT_EQ(fileBytes(), "C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY BO\r\n");
}

// A file held by another run is left as it is; once that run lets go, the
// next run has it and empties it.
TEST_F(TemporaryDirectoryTest, AFileHeldByAnotherRunIsLeftWhole) {
    ConversationState first;
    openTranscript(first, fileSystem_);
    writeSeparatorLine(first);
    ConversationState second;
    const std::optional<ProgramExit> exit = exitOf([&] { openTranscript(second, fileSystem_); });
    ASSERT_TRUE(exit) << "a second run had the file";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_EQ(exit->where, "creating VOLMI.OUT, already in use by another run");
    EXPECT_EQ(second.transcript, nullptr);
    writeTurnLines(first, "QUIT");
    EXPECT_EQ(fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> QUIT\r\n");
    closeTranscript(first);

    openTranscript(second, fileSystem_);
    EXPECT_EQ(fileBytes(), "");
    closeTranscript(second);
}

TEST_F(TemporaryDirectoryTest, ADirectoryInTheWayIsAnAccessError) {
    ASSERT_EQ(mkdir(TranscriptFileName, 0755), 0);
    ConversationState state;
    const std::optional<ProgramExit> exit = exitOf([&] { openTranscript(state, fileSystem_); });
    ASSERT_TRUE(exit) << "opened a directory";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_FALSE(exit->where.empty());
    EXPECT_EQ(state.transcript, nullptr);
}

TEST(TranscriptFailureTest, EachErrorGivesItsMessage) {
    const std::vector<std::pair<int, const char*>> cases = {
        {EACCES, "Path/File access error"},
        {EISDIR, "Path/File access error"},
        {EROFS, "Path/File access error"},
        {EMFILE, "Too many files"},
        {ENFILE, "Too many files"},
        {ENOSPC, "Disk full"},
        {EFBIG, "Disk full"},
        {EDQUOT, "Disk full"},
        {EIO, "Device I/O error"},
    };
    for (const auto& [error, message] : cases) {
        for (const bool atOpen : {true, false}) {
            MemoryFileSystem fileSystem;
            (atOpen ? fileSystem.createError : fileSystem.writeError) = error;
            ConversationState state;
            const std::optional<ProgramExit> exit = exitOf([&] {
                openTranscript(state, fileSystem);
                writeSeparatorLine(state);
            });
            if (!exit) {
                ADD_FAILURE() << "no failure for errno " << error;
                continue;
            }
            EXPECT_EQ(exit->kind, ExitKind::Fatal);
            EXPECT_EQ(exit->message, message) << "errno " << error;
        }
    }
}

// A turn's two lines go in one write, reply line first; the close adds nothing.
TEST(TranscriptFailureTest, OneWritePerTurnAndNothingAtClose) {
    MemoryFileSystem fileSystem;
    ConversationState state;
    openTranscript(state, fileSystem);
    writeSeparatorLine(state);
    state.replyText = "PLEASE GO ON.";
    writeTurnLines(state, "");
    state.replyText = "WHY DO YOU ASK?";
    writeTurnLines(state, "QUIT");
    closeTranscript(state);
    EXPECT_EQ(fileSystem.writes, (std::vector<std::string>{std::string(80, '*') + "\r\n",
                                                           "S> PLEASE GO ON.\r\nU> \r\n",
                                                           "S> WHY DO YOU ASK?\r\nU> QUIT\r\n"}));
}

// The date and the time from one reading, whatever the clock does between
// two: at midnight never the old day's date with the new day's time.
TEST(StartLineTest, TakesTheDateAndTheTimeFromOneReadingOfTheClock) {
    MemoryFileSystem fileSystem;
    ConversationState state;
    openTranscript(state, fileSystem);
    state.userName = "ANN";
    SteppingClock clock({{"12-31-2024", "23:59:59"}, {"01-01-2025", "00:00:00"}});
    writeStartLine(state, clock);
    EXPECT_EQ(fileSystem.contents, "C> 12-31-2024 23:59:59 PROGRAM VOLMI STARTED BY ANN\r\n");
    EXPECT_EQ(clock.readings, 1u);
}

TEST(TranscriptFailureTest, AFailedTurnWriteEndsTheRunWithItsMessage) {
    MemoryFileSystem fileSystem;
    fileSystem.writeError = ENOSPC;
    fileSystem.writesBeforeFailure = 1;  // the separator line gets through
    ConversationState state;
    openTranscript(state, fileSystem);
    writeSeparatorLine(state);
    state.replyText = "PLEASE GO ON.";
    const std::optional<ProgramExit> exit =
        exitOf([&] { writeTurnLines(state, "I NEED A REST."); });
    ASSERT_TRUE(exit) << "the failed write went unreported";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Disk full");
    EXPECT_EQ(exit->where, "writing VOLMI.OUT");
    EXPECT_EQ(fileSystem.writes.size(), 1u);
}

}  // namespace
}  // namespace volmi
