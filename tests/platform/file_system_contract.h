#pragma once
// What every edition's file system gives the transcript, as one typed
// suite: each edition instantiates it for its form,
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(PosixFileSystem, FileSystemContract, PosixForm);
//
// where the form has
//   FileSystem                  the file system under test
//   Folder                      enter(): a fresh folder becomes the current
//                               directory; leave(): back, the folder gone
//   static std::string contents(const char* name)
//                               a file's bytes, read while a run may hold it
//   static bool makeFolder(const char* name)
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/worked_example.h"
#include "transcript/transcript.h"

namespace volmi {

template <typename Form>
class FileSystemContract : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.enter()); }
    void TearDown() override { folder_.leave(); }

    static std::string fileBytes() { return Form::contents(TranscriptFileName); }
    // The ProgramExit that the action throws, or none when it returns.
    template <typename Action>
    static std::optional<ProgramExit> exitOf(Action action) {
        try {
            action();
        } catch (const ProgramExit& exit) {
            return exit;
        }
        return std::nullopt;
    }

    typename Form::Folder folder_;
    typename Form::FileSystem fileSystem_;
    FixedClock clock_;
};

TYPED_TEST_SUITE_P(FileSystemContract);

TYPED_TEST_P(FileSystemContract, WritesAWholeConversationWithCrLfLines) {
    ConversationState state;
    openTranscript(state, this->fileSystem_);
    writeSeparatorLine(state);
    state.userName = "ANN";
    writeStartLine(state, this->clock_);
    const std::pair<Text, Text> turns[] = {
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

    EXPECT_EQ(this->fileBytes(), workedExampleTranscript());
}

TYPED_TEST_P(FileSystemContract, EachLineReachesTheFileBeforeClose) {
    ConversationState state;
    openTranscript(state, this->fileSystem_);
    writeSeparatorLine(state);
    writeTurnLines(state, Text("\x82\xC9 \x01", 4));
    EXPECT_EQ(this->fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> \x82\xC9 \x01\r\n");
    closeTranscript(state);
    closeTranscript(state);  // a second close is harmless
}

TYPED_TEST_P(FileSystemContract, ASecondRunReplacesTheFirst) {
    for (const char* name : {"A LONGER FIRST NAME", "BO"}) {
        ConversationState state;
        openTranscript(state, this->fileSystem_);
        state.userName = name;
        writeStartLine(state, this->clock_);
        closeTranscript(state);
    }
    EXPECT_EQ(this->fileBytes(), "C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY BO\r\n");
}

// A file held by another run is left as it is, and can be read meanwhile;
// once that run lets go, the next run has it and empties it.
TYPED_TEST_P(FileSystemContract, AFileHeldByAnotherRunIsLeftWhole) {
    ConversationState first;
    openTranscript(first, this->fileSystem_);
    writeSeparatorLine(first);
    ConversationState second;
    const std::optional<ProgramExit> exit =
        this->exitOf([&] { openTranscript(second, this->fileSystem_); });
    ASSERT_TRUE(exit) << "a second run had the file";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_EQ(exit->where, "creating VOLMI.OUT, already in use by another run");
    EXPECT_EQ(second.transcript, nullptr);
    writeTurnLines(first, "QUIT");
    EXPECT_EQ(this->fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> QUIT\r\n");
    closeTranscript(first);

    openTranscript(second, this->fileSystem_);
    EXPECT_EQ(this->fileBytes(), "");
    closeTranscript(second);
}

TYPED_TEST_P(FileSystemContract, AFolderInTheWayIsAnAccessError) {
    ASSERT_TRUE(TypeParam::makeFolder(TranscriptFileName));
    ConversationState state;
    const std::optional<ProgramExit> exit =
        this->exitOf([&] { openTranscript(state, this->fileSystem_); });
    ASSERT_TRUE(exit) << "opened a folder";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_FALSE(exit->where.empty());
    EXPECT_EQ(state.transcript, nullptr);
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContract, WritesAWholeConversationWithCrLfLines,
                            EachLineReachesTheFileBeforeClose, ASecondRunReplacesTheFirst,
                            AFileHeldByAnotherRunIsLeftWhole, AFolderInTheWayIsAnAccessError);

}  // namespace volmi
