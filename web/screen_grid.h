#pragma once
#include <array>
#include <bitset>
#include <string>

namespace volmi {

// The 80 x 25 cells the page shows, each a code page 437 byte and its PC
// foreground colour (the background is always black), with the rows changed
// since they were last drawn.
class ScreenGrid {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    struct Cell {
        unsigned char character = ' ';
        unsigned char colour = 7;
    };

    void clear(int colour);
    void put(int row, int column, unsigned char character, int colour);
    // Row 1 goes; the rows below move up; row 25 comes in blank.
    void scrollUp(int colour);

    const Cell& at(int row, int column) const { return cells_[row - 1][column - 1]; }
    bool isDirty(int row) const { return dirty_[static_cast<std::size_t>(row - 1)]; }
    void markDirty(int row) { dirty_.set(static_cast<std::size_t>(row - 1)); }
    void markClean(int row) { dirty_.reset(static_cast<std::size_t>(row - 1)); }

private:
    std::array<std::array<Cell, Columns>, Rows> cells_{};
    std::bitset<Rows> dirty_;
};

// The HTML of one row: its 80 characters as their Unicode glyphs, each run
// of one colour in a <span class="fgN">. cursorColumn (0 for none) gets a
// span of its own, class "cursor", in the colour cursorColour.
std::string rowHtml(const ScreenGrid& grid, int row, int cursorColumn, int cursorColour);

}  // namespace volmi
