#pragma once
// What every edition's file system gives the transcript, as one
// value-parameterised suite: each edition instantiates it with its form,
//
//   INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract, ::testing::Values(posixForm()),
//                            formName);
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/conversation_state.h"
#include "platform/file_system.h"
#include "platform/program_exit.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/worked_example.h"
#include "transcript/transcript.h"
#include "transcript/transcript_file.h"

namespace volmi {

// One edition's file system, and what a test needs beside it.
struct FileSystemForm {
    const char* name;
    std::unique_ptr<FileSystem> (*make)();
    bool (*enterFreshFolder)();                 // becomes the current directory
    void (*leaveFolder)();                      // back, the folder and its files gone
    std::string (*contents)(const char* file);  // read while a run may hold it
    bool (*makeFolder)(const char* name);
};
inline void PrintTo(const FileSystemForm& form, std::ostream* out) { *out << form.name; }
inline std::string formName(const ::testing::TestParamInfo<FileSystemForm>& info) {
    return info.param.name;
}

class FileSystemContract : public ::testing::TestWithParam<FileSystemForm> {
protected:
    void SetUp() override {
        ASSERT_TRUE(GetParam().enterFreshFolder());
        fileSystem_ = GetParam().make();
    }
    void TearDown() override {
        fileSystem_.reset();
        GetParam().leaveFolder();
    }

    std::string fileBytes() const { return GetParam().contents(TranscriptFileName); }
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

    std::unique_ptr<FileSystem> fileSystem_;
    FixedClock clock_;
};

TEST_P(FileSystemContract, WritesAWholeConversationWithCrLfLines) {
    ConversationState state;
    openTranscript(state, *fileSystem_);
    writeSeparatorLine(state);
    state.userName = "ANN";
    writeStartLine(state, clock_);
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

    EXPECT_EQ(fileBytes(), workedExampleTranscript());
}

TEST_P(FileSystemContract, EachLineReachesTheFileBeforeClose) {
    ConversationState state;
    openTranscript(state, *fileSystem_);
    writeSeparatorLine(state);
    writeTurnLines(state, Text("\x82\xC9 \x01", 4));
    EXPECT_EQ(fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> \x82\xC9 \x01\r\n");
    closeTranscript(state);
    closeTranscript(state);  // a second close is harmless
}

TEST_P(FileSystemContract, ASecondRunReplacesTheFirst) {
    for (const char* name : {"A LONGER FIRST NAME", "BO"}) {
        ConversationState state;
        openTranscript(state, *fileSystem_);
        state.userName = name;
        writeStartLine(state, clock_);
        closeTranscript(state);
    }
    EXPECT_EQ(fileBytes(), "C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY BO\r\n");
}

// A file held by another run is left as it is, and can be read meanwhile;
// once that run lets go, the next run has it and empties it.
TEST_P(FileSystemContract, AFileHeldByAnotherRunIsLeftWhole) {
    ConversationState first;
    openTranscript(first, *fileSystem_);
    writeSeparatorLine(first);
    ConversationState second;
    const std::optional<ProgramExit> exit = exitOf([&] { openTranscript(second, *fileSystem_); });
    ASSERT_TRUE(exit) << "a second run had the file";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_EQ(exit->where, "creating VOLMI.OUT, already in use by another run");
    EXPECT_EQ(second.transcript, nullptr);
    writeTurnLines(first, "QUIT");
    EXPECT_EQ(fileBytes(), std::string(80, '*') + "\r\nS> \r\nU> QUIT\r\n");
    closeTranscript(first);

    openTranscript(second, *fileSystem_);
    EXPECT_EQ(fileBytes(), "");
    closeTranscript(second);
}

TEST_P(FileSystemContract, AFolderInTheWayIsAnAccessError) {
    ASSERT_TRUE(GetParam().makeFolder(TranscriptFileName));
    ConversationState state;
    const std::optional<ProgramExit> exit = exitOf([&] { openTranscript(state, *fileSystem_); });
    ASSERT_TRUE(exit) << "opened a folder";
    EXPECT_EQ(exit->kind, ExitKind::Fatal);
    EXPECT_EQ(exit->message, "Path/File access error");
    EXPECT_FALSE(exit->where.empty());
    EXPECT_EQ(state.transcript, nullptr);
}

}  // namespace volmi
