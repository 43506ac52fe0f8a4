/*
 * Runs startTurn against a scripted console and checks what one turn start shows, logs and hands
 * on to the engine. State, turn state and console live for a whole test, so a turn sees the last
 * input the turn before it left behind, while the transcript lines are cleared for each turn. A
 * ProgramExit thrown by startTurn is turned into a return value, and nullopt means the
 * conversation goes on.
 */
#include "app/start_turn.h"

#include <gtest/gtest.h>

#include "engine/conversation_state.h"
#include "engine/turn_state.h"
#include "platform/program_exit.h"
#include "tests/support/golden_screen.h"
#include "tests/support/recording_transcript.h"

namespace volmi {
namespace {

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
        transcriptLines.clear();
        try {
            startTurn(state, turnState, console);
        } catch (const ProgramExit& exit) {
            return exit.kind;
        }
        return std::nullopt;
    }

    // Declared before state because members are destroyed in reverse order: the lines must outlive
    // the transcript in state that records into them.
    std::vector<Text> transcriptLines;
    ConversationState state;
    TurnState turnState;
    ScreenModel console;
};

TEST_F(StartTurnTest, ShowsTheReplyReadsAndLogsThenPreparesTheLine) {
    scribbleOn(console);
    state.replyText = "HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?";
    EXPECT_EQ(turnOn("I need a rest."), std::nullopt);
    EXPECT_EQ(screenDifferences(loadGoldenScreen("turn"), shownOn(console)), "");
    EXPECT_EQ(transcriptLines, (std::vector<Text>{"S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?",
                                                  "U> I NEED A REST."}));
    EXPECT_FALSE(turnState.replyChosen);
    // The closing period is dropped and one blank frames each end, while lastInput below keeps the
    // period.
    EXPECT_EQ(turnState.workingText, " I NEED A REST ");
    EXPECT_EQ(state.lastInput, "I NEED A REST.");
}

TEST_F(StartTurnTest, EmptyAndRepeatedLinesAreAnsweredInTheProgramsColour) {
    struct Case {
        Text typed;
        Text reply;
    };
    // The order matters, as each line is compared with the one remembered before it. The empty
    // line does not replace "SAME WORDS.", so the third case still counts as a repeat; the last
    // one differs by its final blank and is new.
    const std::vector<Case> cases = {{"Same words.", ""},
                                     {"", "DO YOU HAVE A PROBLEM?"},
                                     {"SAME words.", "PLEASE DON'T REPEAT YOURSELF!"},
                                     {"same WORDS.", "PLEASE DON'T REPEAT YOURSELF!"},
                                     {"Same words. ", ""}};
    for (const Case& c : cases) {
        state.replyText = "BEFORE";
        EXPECT_EQ(turnOn(c.typed), std::nullopt);
        // For the empty line find_last_not_of gives npos, and adding 1 wraps to 0, so the expected
        // row is empty.
        EXPECT_EQ(console.trimmedRow(4), c.typed.substr(0, c.typed.find_last_not_of(' ') + 1))
            << c.typed;
        if (c.reply.empty()) {
            EXPECT_FALSE(turnState.replyChosen) << c.typed;
            EXPECT_EQ(console.currentSlot(), 10) << c.typed;  // the typed line's colour
            continue;
        }
        EXPECT_TRUE(turnState.replyChosen) << c.typed;
        EXPECT_EQ(state.replyText, c.reply);
        EXPECT_EQ(console.currentSlot(), 14) << c.typed;  // set again for the program's words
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
    // Nothing is scripted any more, so this turn meets the end of input. Even the waiting reply
    // goes unlogged without a line read.
    EXPECT_EQ(turn(), ExitKind::EndOfInput);
    EXPECT_TRUE(transcriptLines.empty());
}

}  // namespace
}  // namespace volmi
