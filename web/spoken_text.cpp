#include "web/spoken_text.h"

#include "presentation/cp437.h"

namespace volmi {
namespace {

bool isBoxOrBlock(unsigned char character) { return character >= 0xB0 && character <= 0xDF; }

}  // namespace

std::string spokenRow(const ConsoleScreen& screen, int row) {
    std::string text;
    bool blankPending = false;
    for (int column = 1; column <= ConsoleScreen::Columns; ++column) {
        const auto character = static_cast<unsigned char>(screen.cells().at(row, column).character);
        if (character == ' ' || character == 0 || isBoxOrBlock(character)) {
            blankPending = !text.empty();
            continue;
        }
        if (blankPending) text += ' ';
        blankPending = false;
        appendUtf8(text, cp437ToCodePoint(character));
    }
    return text;
}

}  // namespace volmi
