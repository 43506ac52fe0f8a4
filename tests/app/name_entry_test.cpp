/*
 * Runs askUserName on a scripted console and checks what it leaves behind: the name and the first
 * reply in the conversation state, the exact operations drawn, and the ProgramExit thrown for
 * quit. The lines are scripted before the call, which takes them one at a time until one gives a
 * usable name.
 */
#include "console/name_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/recording_console.h"
#include "engine/conversation_state.h"
#include "platform/program_exit.h"

namespace volmi {
namespace {

using Op = ConsoleOperation;

struct NameCase {
    std::vector<Text> typed;  // the lines typed at the prompt, in order
    Text name;                // the name accepted
    // One for each refused line and one for the accepted one: "O'Brien", "Al" asks twice.
    int questionsAsked;
};

class NameEntryTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEntryTest, AcceptsTheLeadingLettersOfTheFirstUsableLine) {
    RecordingConsole console;
    for (const Text& line : GetParam().typed) console.scriptLine(line);
    ConversationState state;
    state.botName = "VOLMI";
    askUserName(state, console);

    EXPECT_EQ(state.userName, GetParam().name);
    EXPECT_EQ(state.replyText, "HELLO " + GetParam().name + ".  WHAT CAN I HELP YOU WITH TODAY?");
    const auto& ops = console.operations();
    EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::writeLine(".  WHO AM I TALKING TO?")),
              GetParam().questionsAsked);
    EXPECT_EQ(console.linesLeft(), 0u);
}

// The name ends at the first byte that is not a letter, so 0x82 (an accented e in code page 437)
// cuts "Jos", and fewer than two leading letters are refused: " Bob" has none, "R2D2" and "Q" have
// one. "quit now" is a name because quit ends the run when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    TypedNames, NameEntryTest,
    ::testing::Values(NameCase{{"john smith"}, "JOHN", 1}, NameCase{{"Mary-Ann"}, "MARY", 1},
                      NameCase{{"Al"}, "AL", 1}, NameCase{{"O'Brien", "Al"}, "AL", 2},
                      NameCase{{" Bob", "R2D2", "007", "Q", "", "bo"}, "BO", 6},
                      NameCase{{"quit now"}, "QUIT", 1},
                      NameCase{{"Jos\x82"}, "JOS", 1},
                      NameCase{{Text(255, 'z')}, Text(255, 'Z'), 1}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

TEST(NameEntryScreenTest, DrawsTheGreetingOnAClearedScreen) {
    RecordingConsole console;
    console.scriptLine("ann");
    ConversationState state;
    state.botName = "VOLMI";
    askUserName(state, console);
    const std::vector<Op> expected = {
        Op::clearScreen(),      Op::writeLine(""),       Op::writeLine(""),
        Op::setColour(14),      Op::writeText("HELLO I AM "), Op::writeText("VOLMI"),
        Op::writeLine(".  WHO AM I TALKING TO?"), Op::setColour(10), Op::readLine("ann")};
    EXPECT_EQ(console.operations(), expected) << describe(console.operations());
}

TEST(NameEntryScreenTest, QuitEndsTheRun) {
    for (const char* quit : {"quit", "QUIT"}) {
        RecordingConsole console;
        console.scriptLine(quit);
        ConversationState state;
        try {
            askUserName(state, console);
            FAIL() << "no end for " << quit;
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, ExitKind::Quit);
        }
        // Quit is caught before it can be stored as a four-letter name.
        EXPECT_TRUE(state.userName.empty());
    }
}

}  // namespace
}  // namespace volmi
