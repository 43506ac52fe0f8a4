/*
 * Checks the transcript functions against a file system in memory: the failure raised for each
 * system error, the bytes of each write, and the number of clock readings. Each test opens the
 * transcript into a ConversationState and then writes through that same state. Failures arrive as
 * a thrown ProgramExit, which exitOf turns into a value that can be examined.
 */
#include "transcript/transcript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/memory_file_system.h"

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

TEST(TranscriptFailureTest, EachErrorGivesItsMessage) {
    std::vector<std::pair<int, const char*>> cases = {
        {EACCES, "Path/File access error"},
        {EISDIR, "Path/File access error"},
        {EROFS, "Path/File access error"},
        {EMFILE, "Too many files"},
        {ENFILE, "Too many files"},
        {ENOSPC, "Disk full"},
        {EFBIG, "Disk full"},
        {ENOMEM, "Out of memory"},
        {EIO, "Device I/O error"},
    };
#ifdef EDQUOT  // not in every C library (mingw-w64 lacks it)
    cases.emplace_back(EDQUOT, "Disk full");
#endif
    for (const auto& [error, message] : cases) {
        for (const bool atOpen : {true, false}) {
            // New objects for each case, so no error carries over. In the write case
            // writesBeforeFailure stays 0, so the very first write fails.
            MemoryFileSystem fileSystem;
            (atOpen ? fileSystem.createError : fileSystem.writeError) = error;
            ConversationState state;
            // Both calls are inside, so the exit may come from the opening or from the first
            // write.
            const std::optional<ProgramExit> exit = exitOf([&] {
                openTranscript(state, fileSystem);
                writeSeparatorLine(state);
            });
            // Goes on to the next case, so one missing failure does not hide the others, and the
            // empty optional is not read below.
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
    // An empty input still gets its line: "U> " and the line end.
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
    // The text alone would not reveal a second reading whose result went unused.
    EXPECT_EQ(clock.readings, 1u);
}

TEST(TranscriptFailureTest, AFailedTurnWriteEndsTheRunWithItsMessage) {
    MemoryFileSystem fileSystem;
    fileSystem.writeError = ENOSPC;
    // The counter is tested before it drops: the first write sees 1 and passes, the second sees 0
    // and fails.
    fileSystem.writesBeforeFailure = 1;  // the separator line gets through
    ConversationState state;
    openTranscript(state, fileSystem);
    writeSeparatorLine(state);
    state.replyText = "PLEASE GO ON.";
    const std::optional<ProgramExit> exit =
        exitOf([&] { writeTurnLines(state, "I NEED A REST."); });
    // ASSERT stops the test here, because the lines below read the optional.
    ASSERT_TRUE(exit) << "the failed write went unreported";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Disk full");
    EXPECT_EQ(exit->where, "writing VOLMI.OUT");
    // A failed write is not added to the list, so the one entry is the separator line.
    EXPECT_EQ(fileSystem.writes.size(), 1u);
}

}  // namespace
}  // namespace volmi
