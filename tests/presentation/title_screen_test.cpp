#include "presentation/title_screen.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "tests/support/golden_screen.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_model.h"

namespace volmi {
namespace {

// The screen as the model shows it against the screen written in tests/screens.
void expectScreen(const ScreenModel& screen, const std::string& name) {
    EXPECT_EQ(screenDifferences(loadGoldenScreen(name), shownOn(screen)), "")
        << "the " << name << " screen";
}

TEST(TitleScreenTest, DrawsTheBoxAndWaitsWithTheCursorHidden) {
    ScreenModel screen;
    scribbleOn(screen);
    screen.scriptKey("\r");
    showTitleScreen(screen);
    expectScreen(screen, "title");
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(screen.keysLeft(), 0u);
}

TEST(TitleScreenTest, OnlyEnterEndsTheWait) {
    RecordingConsole console;
    console.scriptKeys("yq ");
    console.scriptKey(std::string("\0\x3b", 2));  // F1
    console.scriptKey("\r");
    console.scriptKey("\r");  // typed ahead: left for the next screen
    showTitleScreen(console);
    EXPECT_EQ(console.keysLeft(), 1u);
}

TEST(OfferInstructionsTest, NoReturnsAndLeavesTheQuestionInTheTitlesColour) {
    for (const char* answer : {"N", "n"}) {
        ScreenModel screen;
        screen.scriptKey("\r");
        showTitleScreen(screen);
        screen.scriptKeys(std::string("\rx") + answer);
        offerInstructions(screen);
        EXPECT_EQ(screen.keysLeft(), 0u);
        expectScreen(screen, "offer");
    }
}

TEST(OfferInstructionsTest, YesShowsTheInstructions) {
    ScreenModel screen;
    screen.setColour(14);
    screen.scriptKeys("Y");  // and then no Enter: the page stays to be read
    EXPECT_THROW(offerInstructions(screen), ProgramExit);
    expectScreen(screen, "instructions");
}

TEST(ShowInstructionsTest, WritesThePageAndWaitsWithTheCursorHidden) {
    ScreenModel screen;
    scribbleOn(screen);
    // Stop the wait before the final clear so that the page can be read.
    EXPECT_THROW(showInstructions(screen), ProgramExit);
    expectScreen(screen, "instructions");
    EXPECT_FALSE(screen.cursorVisible());
    // The last row of the text keeps its trailing blanks, in the text's colour.
    EXPECT_EQ(screen.rowText(13).substr(0, 76),
              "user had supplied in the conversation will just have a random responce.     ");
}

TEST(ShowInstructionsTest, EnterLeavesAClearedScreen) {
    for (const char* answer : {"y", "Y"}) {
        ScreenModel screen;
        screen.scriptKeys(std::string(answer) + "\r");
        offerInstructions(screen);
        EXPECT_EQ(screen.keysLeft(), 0u);
        for (int row = 1; row <= ScreenModel::Rows; ++row)
            EXPECT_EQ(screen.trimmedRow(row), "") << "row " << row;
    }
}

}  // namespace
}  // namespace volmi
