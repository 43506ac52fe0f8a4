/*
 * Reduces a screen row to the text worth saying, and tells whether that text may continue on the
 * row below. Both answers rest on isSaid, so a frame character counts as a blank and, at either
 * edge, stops the run-on.
 */
#include "web/spoken_text.h"

#include "presentation/cp437.h"

namespace volmi {
namespace {

bool isBoxOrBlock(unsigned char character) { return character >= 0xB0 && character <= 0xDF; }

bool isSaid(const ConsoleScreen& screen, int row, int column) {
    const auto character = static_cast<unsigned char>(screen.cells().at(row, column).character);
    return character != ' ' && character != 0 && !isBoxOrBlock(character);
}

}  // namespace

std::string spokenRow(const ConsoleScreen& screen, int row) {
    std::string text;
    bool blankPending = false;
    for (int column = 1; column <= ConsoleScreen::Columns; ++column) {
        if (!isSaid(screen, row, column)) {
            // Blanks before the first character leave this false, and those at the end are never
            // followed by a character that would write them.
            blankPending = !text.empty();
            continue;
        }
        if (blankPending) text += ' ';
        blankPending = false;
        appendUtf8(text, cp437ToCodePoint(
                             static_cast<unsigned char>(screen.cells().at(row, column).character)));
    }
    return text;
}

bool rowRunsOn(const ConsoleScreen& screen, int row) {
    // The row test comes first, so that no row below the last is read.
    return row < ConsoleScreen::Rows && isSaid(screen, row, ConsoleScreen::Columns) &&
           isSaid(screen, row + 1, 1);
}

}  // namespace volmi
