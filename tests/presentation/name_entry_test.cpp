/*
 * Checks the question for the user's name, from the typed lines to the greeting. Scripted lines
 * are fed to askUserName, which asks again until a line gives a usable name, then stores the name
 * in capitals and puts the greeting in replyText. One test compares the drawn screen with a stored
 * one, and another checks that quitting leaves by an exception with no name set.
 */
#include "presentation/name_entry.h"

#include <gtest/gtest.h>

#include "engine/conversation_state.h"
#include "platform/program_exit.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_screen.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_model.h"

namespace volmi {
namespace {

// How often a text shows in another.
int occurrences(const Text& text, const Text& part) {
    int count = 0;
    // The search goes on one place after each hit, so overlapping hits count too: "AA" shows twice
    // in "AAA".
    for (std::size_t at = text.find(part); at != Text::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct NameCase {
    std::vector<Text> typed;  // the lines typed at the prompt, in order
    Text name;                // the name accepted
    // One question for each line typed, the accepted one included: five refused lines and then
    // "bo" make 6.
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
    EXPECT_EQ(occurrences(console.writtenText(), "HELLO I AM VOLMI.  WHO AM I TALKING TO?\n"),
              GetParam().questionsAsked);
    EXPECT_EQ(console.linesLeft(), 0u);
}

// The name is the run of letters at the start of the line, and it needs at least two. "Mary-Ann"
// stops at the hyphen and gives MARY; "O'Brien" and "R2D2" give one letter and " Bob" none, so the
// question comes again. "quit now" is not the bare word and gives the name QUIT.
INSTANTIATE_TEST_SUITE_P(
    TypedNames, NameEntryTest,
    ::testing::Values(NameCase{{"john smith"}, "JOHN", 1}, NameCase{{"Mary-Ann"}, "MARY", 1},
                      NameCase{{"Al"}, "AL", 1}, NameCase{{"O'Brien", "Al"}, "AL", 2},
                      NameCase{{" Bob", "R2D2", "007", "Q", "", "bo"}, "BO", 6},
                      NameCase{{"quit now"}, "QUIT", 1}, NameCase{{"Jos\x82"}, "JOS", 1},
                      NameCase{{Text(255, 'z')}, Text(255, 'Z'), 1}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // The lines typed, with the name they give: "O_Brien_then_Al_gives_AL".
        std::string typed;
        for (const Text& line : info.param.typed) typed += (typed.empty() ? "" : " then ") + line;
        // Eight letters of the name are enough here, or the case of 255 letters would put them all
        // into the test name.
        return testing::caseName(typed) + "_gives_" +
               testing::caseName(info.param.name.substr(0, 8));
    });

TEST(NameEntryScreenTest, DrawsTheGreetingOnAClearedScreen) {
    ScreenModel screen;
    // Drawn over first, so that a greeting that did not clear the screen would leave differences.
    scribbleOn(screen);
    screen.scriptLine("Ann");
    ConversationState state;
    state.botName = "VOLMI";
    askUserName(state, screen);
    EXPECT_EQ(screenDifferences(loadGoldenScreen("greeting"), shownOn(screen)), "");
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
        EXPECT_TRUE(state.userName.empty());
    }
}

}  // namespace
}  // namespace volmi
