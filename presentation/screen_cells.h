#pragma once
#include <algorithm>
#include <array>

namespace volmi {

// One character cell of the 80 x 25 screen: a code page 437 byte and the PC
// colour it is drawn in (on black); or a cell as a clear leaves it, which
// the terminal keeps apart from a blank written in a colour; or, for what the
// terminal shows, a cell whose content is not known.
struct ScreenCell {
    static constexpr signed char Cleared = 16;
    static constexpr signed char Unknown = -1;

    char character = ' ';
    signed char colour = Cleared;

    bool isCleared() const { return colour == Cleared; }
    bool looksLike(const ScreenCell& other) const {
        return colour != Unknown && character == other.character && colour == other.colour;
    }
};

// The 25 rows of 80 cells, rows and columns from 1.
class ScreenCells {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    ScreenCell& at(int row, int column) { return cells_[index(row, column)]; }
    const ScreenCell& at(int row, int column) const { return cells_[index(row, column)]; }

    void fill(ScreenCell cell) { cells_.fill(cell); }
    // Rows 2 to `bottom` move up one; row `bottom` comes in cleared.
    void scrollUp(int bottom) {
        std::copy(cells_.begin() + Columns, cells_.begin() + bottom * Columns, cells_.begin());
        std::fill(cells_.begin() + (bottom - 1) * Columns, cells_.begin() + bottom * Columns,
                  ScreenCell{});
    }

private:
    static int index(int row, int column) { return (row - 1) * Columns + (column - 1); }
    std::array<ScreenCell, Rows * Columns> cells_{};
};

}  // namespace volmi
