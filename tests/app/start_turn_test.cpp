#include "app/start_turn.h"

#include <gtest/gtest.h>

#include "tests/support/recording_console.h"
#include "engine/conversation_state.h"
#include "engine/turn_state.h"
#include "platform/program_exit.h"
#include "recording_transcript.h"

namespace volmi {
namespace {

using Op = ConsoleOperation;

class StartTurnTest : public ::testing::Test {
protected:
    StartTurnTest() {
        state.transcript = std::make_unique<RecordingTranscript>(transcriptLines);
        state.replyText = "PLEASE GO ON.";
    }

    // Runs one turn start on `typed`; returns how it ended, if it did.
    std::optional<ExitKind> turnOn(const Text& typed) {
        console.scriptLine(typed);
        return turn();
    }
    std::optional<ExitKind> turn() {
        console.clearOperations();
        transcriptLines.clear();
        try {
            startTurn(state, turnState, console);
        } catch (const ProgramExit& exit) {
            return exit.kind;
        }
        return std::nullopt;
    }

    std::vector<Text> transcriptLines;
    ConversationState state;
    TurnState turnState;
    RecordingConsole console;
};

TEST_F(StartTurnTest, ShowsTheReplyReadsAndLogsThenPreparesTheLine) {
    EXPECT_EQ(turnOn("I am sad."), std::nullopt);
    const std::vector<Op> expected = {Op::clearScreen(),       Op::writeLine(""),
                                      Op::setColour(14),       Op::writeLine("PLEASE GO ON."),
                                      Op::writeLine(""),       Op::setColour(10),
                                      Op::readLine("I am sad.")};
    EXPECT_EQ(console.operations(), expected) << describe(console.operations());
    EXPECT_EQ(transcriptLines, (std::vector<Text>{"S> PLEASE GO ON.", "U> I AM SAD."}));
    EXPECT_FALSE(turnState.turnFlag);
    EXPECT_EQ(turnState.workingText, " I AM SAD ");
    EXPECT_EQ(state.lastInput, "I AM SAD.");
}

TEST_F(StartTurnTest, EmptyAndRepeatedLinesAreAnsweredInTheProgramsColour) {
    struct Case {
        Text typed;
        Text reply;
    };
    const std::vector<Case> cases = {{"Same words.", ""},
                                     {"", "DO YOU HAVE A PROBLEM?"},
                                     {"SAME words.", "PLEASE DON'T REPEAT YOURSELF!"},
                                     {"same WORDS.", "PLEASE DON'T REPEAT YOURSELF!"},
                                     {"Same words. ", ""}};
    for (const Case& c : cases) {
        state.replyText = "BEFORE";
        EXPECT_EQ(turnOn(c.typed), std::nullopt);
        if (c.reply.empty()) {
            EXPECT_FALSE(turnState.turnFlag) << c.typed;
            EXPECT_EQ(console.operations().back(), Op::readLine(c.typed));
            continue;
        }
        EXPECT_TRUE(turnState.turnFlag) << c.typed;
        EXPECT_EQ(state.replyText, c.reply);
        EXPECT_EQ(console.operations().back(), Op::setColour(14)) << describe(console.operations());
        EXPECT_EQ(transcriptLines.back(), "U> " + upperCased(c.typed));
    }
}

TEST_F(StartTurnTest, QuitAloneOnTheLineEndsTheRunAfterLoggingIt) {
    for (const char* quit : {"quit", "Quit", "QUIT"}) {
        EXPECT_EQ(turnOn(quit), ExitKind::Quit);
        EXPECT_EQ(transcriptLines, (std::vector<Text>{"S> PLEASE GO ON.", "U> QUIT"}));
    }
    for (const char* notQuit : {"QUIT.", " quit", "quit ", "quit now"}) {
        EXPECT_EQ(turnOn(notQuit), std::nullopt) << notQuit;
        EXPECT_EQ(transcriptLines.back(), "U> " + upperCased(notQuit));
    }
}

TEST_F(StartTurnTest, TheBreakAndTheEndOfInputLogNothing) {
    console.scriptBreak();
    EXPECT_EQ(turn(), ExitKind::Break);
    EXPECT_TRUE(transcriptLines.empty());
    EXPECT_EQ(turn(), ExitKind::EndOfInput);
    EXPECT_TRUE(transcriptLines.empty());
}

}  // namespace
}  // namespace volmi
