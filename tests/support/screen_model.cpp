/*
 * Emulates the screen as a grid of cells with a cursor and a current colour. writeText stores each
 * character with the colour in force at that moment, so a later setColour leaves cells already
 * drawn unchanged. Rows and columns count from 1 for callers and are shifted by one to index
 * cells_.
 */
#include "tests/support/screen_model.h"

#include <algorithm>
#include <stdexcept>

namespace volmi {

namespace {
ColourTable colourMode() {
    ColourTable table;
    initColourTable(table, "");
    return table;
}
}  // namespace

ScreenModel::ScreenModel() : ScreenModel(colourMode()) {}

ScreenModel::ScreenModel(const ColourTable& colours) : colours_(colours) {}

void ScreenModel::clearScreen() {
    for (auto& row : cells_) row.fill(Cell{' ', slot_, colour_});
    row_ = 1;
    column_ = 1;
}

void ScreenModel::setColour(int slot) {
    slot_ = slot;
    colour_ = colours_.colourOf(slot);
}

void ScreenModel::moveCursor(int row, int column, bool visible) {
    if (row < 1 || row > Rows || column < 1 || column > Columns)
        throw std::out_of_range("moveCursor");
    row_ = row;
    column_ = column;
    visible_ = visible;
}

void ScreenModel::newLine() {
    column_ = 1;
    if (row_ < Rows) {
        ++row_;
        return;
    }
    // On row 25 the cursor row stays: rows 2 to 25 move up by one, and the last row is blanked in
    // the current colour.
    std::copy(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_[Rows - 1].fill(Cell{' ', slot_, colour_});
}

void ScreenModel::writeText(const Text& text) {
    for (char c : text) {
        // The wrap waits for the next character: 80 characters from column 1 leave column_ at 81,
        // so a writeLine of a full row moves down one row, not two.
        if (column_ > Columns) newLine();
        cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
            Cell{static_cast<unsigned char>(c), slot_, colour_};
        ++column_;
    }
}

void ScreenModel::writeLine(const Text& text) {
    writeText(text);
    newLine();
}

void ScreenModel::readLineInto(Text& line) {
    // Fetched first, so a break or the end of the script throws before anything is echoed.
    line = nextLine();
    writeLine(line);
}

const ScreenModel::Cell& ScreenModel::cell(int row, int column) const {
    if (row < 1 || row > Rows || column < 1 || column > Columns) throw std::out_of_range("cell");
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

Text ScreenModel::rowText(int row) const {
    Text text;
    for (int column = 1; column <= Columns; ++column)
        text += static_cast<char>(cell(row, column).character);
    return text;
}

Text ScreenModel::trimmedRow(int row) const {
    Text text = rowText(row);
    const std::size_t end = text.find_last_not_of(' ');
    return end == Text::npos ? Text() : text.substr(0, end + 1);
}

}  // namespace volmi
