/*
 * Keeps the cells with one dirty bit per row, and turns a row into HTML. Each change to the cells
 * marks the rows it touches, but rowHtml only reads, so whoever draws a row has to call markClean
 * afterwards. Callers count rows and columns from 1 and the arrays from 0, so a row must be 1 to
 * 25 and a column 1 to 80. A new grid has no dirty row until something is changed or marked.
 */
#include "web/screen_grid.h"

#include "console/cp437.h"

namespace volmi {

void ScreenGrid::clear(int colour) {
    for (auto& row : cells_) row.fill(Cell{' ', static_cast<unsigned char>(colour)});
    dirty_.set();
}

void ScreenGrid::put(int row, int column, unsigned char character, int colour) {
    cells_[row - 1][column - 1] = Cell{character, static_cast<unsigned char>(colour)};
    markDirty(row);
}

void ScreenGrid::scrollUp(int colour) {
    // Copies from the top down, so that each row is read before it is overwritten; from the bottom
    // up, every row would become a copy of the last.
    for (int row = 0; row + 1 < Rows; ++row) cells_[row] = cells_[row + 1];
    cells_[Rows - 1].fill(Cell{' ', static_cast<unsigned char>(colour)});
    dirty_.set();
}

namespace {

void appendGlyph(std::string& html, unsigned char character) {
    switch (character) {
        case '&': html += "&amp;"; return;
        case '<': html += "&lt;"; return;
        case '>': html += "&gt;"; return;
        default: appendUtf8(html, cp437ToCodePoint(character));
    }
}

void openSpan(std::string& html, int colour, bool cursor) {
    html += "<span class=\"fg";
    html += std::to_string(colour);
    if (cursor) html += " cursor";
    html += "\">";
}

}  // namespace

std::string rowHtml(const ScreenGrid& grid, int row, int cursorColumn, int cursorColour) {
    std::string html;
    int open = -1;  // the colour of the span being filled, -1 for none
    for (int column = 1; column <= ScreenGrid::Columns; ++column) {
        const ScreenGrid::Cell& cell = grid.at(row, column);
        if (column == cursorColumn) {
            if (open >= 0) html += "</span>";
            openSpan(html, cursorColour, true);
            appendGlyph(html, cell.character);
            html += "</span>";
            open = -1;
            continue;
        }
        if (cell.colour != open) {
            if (open >= 0) html += "</span>";
            open = cell.colour;
            openSpan(html, open, false);
        }
        appendGlyph(html, cell.character);
    }
    if (open >= 0) html += "</span>";
    return html;
}

}  // namespace volmi
