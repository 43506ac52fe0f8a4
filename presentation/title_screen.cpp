/*
 * Draws the opening screens on a console: the framed title box, the question about instructions
 * and the instructions page. Each starts from a cleared screen, is written from the top or at a
 * fixed row, and then waits for a key or for Enter. The rows of the box are joined from coloured
 * pieces whose widths must add up to the inside of the frame, or the right border falls out of
 * line. The question relies on the title screen having set the colour before it.
 */
#include "presentation/title_screen.h"

#include "engine/text.h"
#include "presentation/colour_slots.h"

namespace volmi {
namespace {

// The double-line box bytes of code page 437, the same six that lineDrawingFrom looks up.
constexpr char TopLeft = '\xC9';
constexpr char Horizontal = '\xCD';
constexpr char TopRight = '\xBB';
constexpr char Vertical = '\xBA';
constexpr char BottomLeft = '\xC8';
constexpr char BottomRight = '\xBC';

constexpr int BoxRow = 4;
constexpr int PromptRow = 20;
constexpr std::size_t BoxIndent = 20;
// After the indent of 20, the left border stands in column 21, the inside fills 22 to 63 and the
// right border stands in 64.
constexpr std::size_t BoxInside = 42;
// One blank on each side brings this to BoxInside.
constexpr std::size_t TitleFieldWidth = 40;
// One blank on the right brings this to BoxInside.
constexpr std::size_t CreditFieldWidth = 41;

const char* const TitleText = "VOLMI [V 1.2-R]";
const char* const IdentifierField = " VOLMI12R ";
const char* const CreditTexts[] = {"A conversation program", "for the text console",
                                   "Rebuilt in C++"};
const char* const ContinuePrompt = "Press enter/return to continue.";
const char* const InstructionsQuestion = "Do you want and/or need instructions?";

const char* const InstructionsHeader = "VOLMI12R   VOLMI    [V 1.20-R]";
const char* const InstructionsHeading = "                            I N S T R U C T I O N S";
constexpr std::size_t RuleWidth = 76;

const char* const InstructionsBody[] = {
    "",
    "VOLMI is designed to give first hand experiance to the user of an area in AI",
    "refered to as Natural Language Processing.  Although in this program the CPU",
    "has no understanding of what has been entered by the user in any way.  All I",
    "have put into this program is  the ability to seem to understand and respond",
    "to the inputed sentances in a way that seem's to make  the  computer look as",
    "if it has under stood the input.   This program has no memory of past input/",
    "output and there for asking it if it remembers some item of information  the",
    "user had supplied in the conversation will just have a random responce.     ",
    "",
    "There are 2 things you must know to use this program. 1) is that in order to",
    "exit the program at any prompt all you have got to do is  enter  'QUIT'  and",
    "then push the ENTER / RETURN key.  And 2) all entries made must have an  '.'",
    "or '?' as the last letter in the line.",
};

Text blanks(std::size_t count) { return Text(count, ' '); }

Text leftOfFrame(char frame) { return blanks(BoxIndent) + frame; }

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count. The same holds for centred.
Text padded(const Text& text, std::size_t width) { return text + blanks(width - text.size()); }

Text centred(const Text& text, std::size_t width) {
    // An odd blank goes to the right: a credit of 14 characters in a field of 41 leaves 27 blanks,
    // 13 before it and 14 after.
    const std::size_t left = (width - text.size()) / 2;
    return blanks(left) + text + blanks(width - text.size() - left);
}

// Leaves the row open so that the next piece joins on to it; lastPiece ends the row.
void piece(Console& console, int slot, const Text& text) {
    console.setColour(slot);
    console.writeText(text);
}

void lastPiece(Console& console, int slot, const Text& text) {
    console.setColour(slot);
    console.writeLine(text);
}

// Writes nine rows, so from BoxRow the box takes rows 4 to 12 and stays clear of the prompt on row
// 20.
void drawTitleBox(Console& console) {
    const Text emptyRow = leftOfFrame(Vertical) + blanks(BoxInside) + Vertical;
    lastPiece(console, FrameSlot, leftOfFrame(TopLeft) + Text(BoxInside, Horizontal) + TopRight);
    lastPiece(console, FrameSlot, emptyRow);

    piece(console, FrameSlot, leftOfFrame(Vertical) + " ");
    piece(console, TitleSlot, padded(TitleText, TitleFieldWidth));
    lastPiece(console, FrameSlot, Text(" ") + Vertical);

    // The field's 10 characters leave 16 blanks on each side. Its length must stay even: with 11
    // the halving drops a blank and the row comes out one column short.
    const std::size_t besideIdentifier = (BoxInside - Text(IdentifierField).size()) / 2;
    piece(console, FrameSlot, leftOfFrame(Vertical) + blanks(besideIdentifier));
    piece(console, ProgramVoiceSlot, IdentifierField);
    lastPiece(console, FrameSlot, blanks(besideIdentifier) + Vertical);

    for (const char* credit : CreditTexts) {
        piece(console, FrameSlot, leftOfFrame(Vertical));
        piece(console, TitleSlot, centred(credit, CreditFieldWidth));
        lastPiece(console, FrameSlot, Text(" ") + Vertical);
    }

    lastPiece(console, FrameSlot, emptyRow);
    lastPiece(console, FrameSlot,
              leftOfFrame(BottomLeft) + Text(BoxInside, Horizontal) + BottomRight);
}

}  // namespace

void showTitleScreen(Console& console) {
    console.clearScreen();
    console.moveCursor(BoxRow, 1, false);
    drawTitleBox(console);
    console.moveCursor(PromptRow, 1, false);
    console.setColour(ProgramVoiceSlot);
    console.writeLine(ContinuePrompt);
    console.waitForEnter();
}

void offerInstructions(Console& console) {
    console.clearScreen();
    console.moveCursor(PromptRow, 1, false);
    // No colour of its own: the title screen's prompt colour is still in force.
    console.writeLine(InstructionsQuestion);
    for (;;) {
        // Upper-casing lets y and n count as answers. A key without a character gives two bytes,
        // so it matches neither.
        const Text answer = upperCased(console.waitKey());
        if (answer == "N") return;
        if (answer == "Y") {
            showInstructions(console);
            return;
        }
    }
}

void showInstructions(Console& console) {
    const Text rule(RuleWidth, Horizontal);
    console.clearScreen();
    lastPiece(console, ProgramVoiceSlot, InstructionsHeader);
    lastPiece(console, FrameSlot, rule);
    lastPiece(console, HeadingSlot, InstructionsHeading);
    lastPiece(console, FrameSlot, rule);
    console.setColour(ProgramVoiceSlot);
    // Four heading rows and 14 body lines end on row 18. A sixteenth body line would fall on the
    // prompt's row.
    for (const char* line : InstructionsBody) console.writeLine(line);
    console.moveCursor(PromptRow, 1, false);
    console.writeLine(ContinuePrompt);
    console.waitForEnter();
    console.clearScreen();
}

}  // namespace volmi
