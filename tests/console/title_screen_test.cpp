/*
 * Checks the title screen, the offer of instructions and the instruction page in two ways. Tests
 * on a ScreenModel read the finished rows and the colour slot of single cells; tests on a
 * RecordingConsole compare the operations themselves, which shows an order or a needless call that
 * the finished screen would hide. Keys are scripted before the call and taken by its waits. A wait
 * that finds no key left throws ProgramExit, and one test uses that to look at the page before it
 * is cleared.
 */
#include "console/title_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/recording_console.h"
#include "tests/support/screen_model.h"
#include "platform/program_exit.h"

namespace volmi {
namespace {

using Op = ConsoleOperation;

// These blanks put the left frame in column 21; with 42 columns inside the box, the right frame
// falls in column 64.
const Text Blanks20(20, ' ');
const Text Frame = "\xBA";

TEST(TitleScreenTest, DrawsTheBoxOnRows4To12) {
    ScreenModel screen;
    screen.scriptKey("\r");
    showTitleScreen(screen);

    const Text horizontal(42, '\xCD');
    EXPECT_EQ(screen.trimmedRow(4), Blanks20 + "\xC9" + horizontal + "\xBB");
    EXPECT_EQ(screen.trimmedRow(5), Blanks20 + Frame + Text(42, ' ') + Frame);
    // The inside adds up to 42: one blank, the 15-character title padded with 25 blanks to a field
    // of 40, and one blank before the frame.
    EXPECT_EQ(screen.trimmedRow(6), Blanks20 + Frame + " VOLMI [V 1.2-R]" + Text(25, ' ') + " " + Frame);
    EXPECT_EQ(screen.trimmedRow(7), Blanks20 + Frame + Text(16, ' ') + " VOLMI12R " + Text(16, ' ') + Frame);
    EXPECT_EQ(screen.trimmedRow(8), Blanks20 + Frame + Text(9, ' ') + "A conversation program" + Text(10, ' ') + " " + Frame);
    EXPECT_EQ(screen.trimmedRow(9), Blanks20 + Frame + Text(10, ' ') + "for the text console" + Text(11, ' ') + " " + Frame);
    EXPECT_EQ(screen.trimmedRow(10), Blanks20 + Frame + Text(13, ' ') + "Rebuilt in C++" + Text(14, ' ') + " " + Frame);
    EXPECT_EQ(screen.trimmedRow(11), screen.trimmedRow(5));
    EXPECT_EQ(screen.trimmedRow(12), Blanks20 + "\xC8" + horizontal + "\xBC");
    for (int row : {1, 2, 3, 13, 19, 21}) EXPECT_EQ(screen.trimmedRow(row), "") << "row " << row;
    EXPECT_EQ(screen.trimmedRow(20), "Press enter/return to continue.");
    EXPECT_FALSE(screen.cursorVisible());

    // Column 1 is blank but still has the frame's colour: the margin is written out as blanks, not
    // skipped by moving the cursor.
    for (int row = 4; row <= 12; ++row) {
        EXPECT_EQ(screen.cell(row, 21).slot, 12) << "row " << row;
        EXPECT_EQ(screen.cell(row, 64).slot, 12) << "row " << row;
        EXPECT_EQ(screen.cell(row, 1).slot, 12) << "row " << row;
    }
    EXPECT_EQ(screen.cell(6, 23).slot, 13);  // the title field, columns 23-62
    EXPECT_EQ(screen.cell(6, 62).slot, 13);
    EXPECT_EQ(screen.cell(6, 63).slot, 12);
    EXPECT_EQ(screen.cell(7, 37).slot, 12);
    EXPECT_EQ(screen.cell(7, 38).slot, 14);  // " VOLMI12R ", columns 38-47 after the frame's 16 blanks
    EXPECT_EQ(screen.cell(7, 47).slot, 14);
    EXPECT_EQ(screen.cell(7, 48).slot, 12);
    // The coloured part is 41 columns here, 22 to 62, as the blanks before the text belong to it:
    // 9 + 22 + 10 in row 8. The blank in column 63 is the frame's again.
    for (int row = 8; row <= 10; ++row) {
        EXPECT_EQ(screen.cell(row, 22).slot, 13);
        EXPECT_EQ(screen.cell(row, 62).slot, 13);
        EXPECT_EQ(screen.cell(row, 63).slot, 12);
    }
    EXPECT_EQ(screen.cell(20, 1).slot, 14);
}

TEST(TitleScreenTest, OperationsInOrder) {
    RecordingConsole console;
    console.scriptKey("\r");
    showTitleScreen(console);
    const auto& ops = console.operations();
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0], Op::clearScreen());
    EXPECT_EQ(ops[1], Op::moveCursor(4, 1, false));
    EXPECT_EQ(ops[2], Op::setColour(12));
    const std::vector<Op> tail = {Op::moveCursor(20, 1, false), Op::setColour(14),
                                  Op::writeLine("Press enter/return to continue."), Op::waitKey("\r")};
    ASSERT_GE(ops.size(), tail.size());
    // The wait is the last operation, so the title is still on the screen when the function
    // returns.
    EXPECT_EQ(std::vector<Op>(ops.end() - 4, ops.end()), tail) << describe(ops);
    // The row with the identifier: frame, identifier, frame.
    const std::vector<Op> identifierRow = {Op::setColour(12), Op::writeText(Blanks20 + Frame + Text(16, ' ')),
                                           Op::setColour(14), Op::writeText(" VOLMI12R "),
                                           Op::setColour(12), Op::writeLine(Text(16, ' ') + Frame)};
    // The six operations must follow each other directly, because each colour applies to the text
    // written after it; where the row stands among the others is left open here.
    EXPECT_NE(std::search(ops.begin(), ops.end(), identifierRow.begin(), identifierRow.end()), ops.end())
        << describe(ops);
    int lines = 0;
    for (const Op& op : ops) lines += op.kind == Op::Kind::WriteLine;
    EXPECT_EQ(lines, 10);  // nine box rows and the prompt
}

TEST(TitleScreenTest, OnlyEnterEndsTheWait) {
    RecordingConsole console;
    console.scriptKeys("yq ");
    // The length is given because the key starts with a zero byte, at which a string made from the
    // pointer alone would end.
    console.scriptKey(std::string("\0\x3b", 2));  // F1
    console.scriptKey("\r");
    console.scriptKey("\r");  // typed ahead: left for the next screen
    showTitleScreen(console);
    // Of six keys five are taken: four that are ignored and the first Enter.
    EXPECT_EQ(console.keysLeft(), 1u);
}

TEST(OfferInstructionsTest, NoReturnsAndLeavesTheQuestion) {
    for (const char* answer : {"N", "n"}) {
        ScreenModel screen;
        screen.setColour(14);
        // Enter and x are no answer and are passed over; with no keys left afterwards, the wait is
        // known to have gone on to the third.
        screen.scriptKeys(std::string("\rx") + answer);
        offerInstructions(screen);
        EXPECT_EQ(screen.keysLeft(), 0u);
        EXPECT_EQ(screen.trimmedRow(20), "Do you want and/or need instructions?");
        EXPECT_EQ(screen.cell(20, 1).slot, 14);  // the colour left by the title screen
    }
}

TEST(OfferInstructionsTest, QuestionSetsNoColour) {
    RecordingConsole console;
    console.scriptKeys("n");
    offerInstructions(console);
    const std::vector<Op> expected = {Op::clearScreen(), Op::moveCursor(20, 1, false),
                                      Op::writeLine("Do you want and/or need instructions?"), Op::waitKey("n")};
    EXPECT_EQ(console.operations(), expected) << describe(console.operations());
}

TEST(OfferInstructionsTest, YesShowsTheInstructionsThenClears) {
    for (const char* answer : {"Y", "y"}) {
        RecordingConsole console;
        console.scriptKeys(std::string(answer) + "\r");
        offerInstructions(console);
        const auto& ops = console.operations();
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops[ops.size() - 2], Op::waitKey("\r"));
        EXPECT_EQ(ops.back(), Op::clearScreen());
        // Colour 9 is the sign that the page was drawn, since the question itself sets no colour.
        EXPECT_NE(std::find(ops.begin(), ops.end(), Op::setColour(9)), ops.end());
    }
}

TEST(ShowInstructionsTest, WritesThePage) {
    ScreenModel screen;
    // Stop the wait before the final clear so that the page can be read.
    EXPECT_THROW(showInstructions(screen), ProgramExit);

    const Text rule(76, '\xCD');
    EXPECT_EQ(screen.trimmedRow(1), "VOLMI12R   VOLMI    [V 1.20-R]");
    EXPECT_EQ(screen.trimmedRow(2), rule);
    EXPECT_EQ(screen.trimmedRow(3), "                            I N S T R U C T I O N S");
    EXPECT_EQ(screen.trimmedRow(4), rule);
    EXPECT_EQ(screen.trimmedRow(5), "");
    EXPECT_EQ(screen.trimmedRow(6), "VOLMI is designed to give first hand experiance to the user of an area in AI");
    // Read untrimmed because this row is padded: 71 characters of text and 5 blanks make the
    // page's width of 76. The width check on trimmed rows below leaves row 13 out for the same
    // reason.
    EXPECT_EQ(screen.rowText(13).substr(0, 76),
              "user had supplied in the conversation will just have a random responce.     ");
    EXPECT_EQ(screen.trimmedRow(14), "");
    EXPECT_EQ(screen.trimmedRow(17), "then push the ENTER / RETURN key.  And 2) all entries made must have an  '.'");
    EXPECT_EQ(screen.trimmedRow(18), "or '?' as the last letter in the line.");
    EXPECT_EQ(screen.trimmedRow(19), "");
    EXPECT_EQ(screen.trimmedRow(20), "Press enter/return to continue.");
    for (int row : {6, 7, 8, 9, 10, 11, 12, 15, 16, 17}) EXPECT_EQ(screen.trimmedRow(row).size(), 76u) << row;

    // Title, rule, heading and rule, for rows 1 to 4; the text from row 6 on is back in the
    // title's colour.
    const int slots[] = {14, 12, 9, 12};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(screen.cell(row, 1).slot, slots[row - 1]) << "row " << row;
    for (int row : {6, 13, 15, 18, 20}) EXPECT_EQ(screen.cell(row, 1).slot, 14) << "row " << row;
}

TEST(ShowInstructionsTest, OperationsInOrder) {
    RecordingConsole console;
    console.scriptKey("\r");
    showInstructions(console);
    const auto& ops = console.operations();
    // One clear, four pairs of colour and line for rows 1 to 4, one colour, 14 lines for rows 5 to
    // 18, then cursor, prompt, wait and clear: 1 + 8 + 1 + 14 + 4 = 28. The fixed indexes below
    // rest on this count, so a different one stops the test here.
    ASSERT_EQ(ops.size(), 28u) << describe(ops);
    EXPECT_EQ(ops[0], Op::clearScreen());
    EXPECT_EQ(ops[1], Op::setColour(14));
    EXPECT_EQ(ops[3], Op::setColour(12));
    EXPECT_EQ(ops[5], Op::setColour(9));
    EXPECT_EQ(ops[7], Op::setColour(12));
    EXPECT_EQ(ops[9], Op::setColour(14));
    EXPECT_EQ(ops[10], Op::writeLine(""));
    EXPECT_EQ(ops[23], Op::writeLine("or '?' as the last letter in the line."));
    EXPECT_EQ(ops[24], Op::moveCursor(20, 1, false));
    EXPECT_EQ(ops[25], Op::writeLine("Press enter/return to continue."));
    EXPECT_EQ(ops[26], Op::waitKey("\r"));
    EXPECT_EQ(ops[27], Op::clearScreen());
}

}  // namespace
}  // namespace volmi
