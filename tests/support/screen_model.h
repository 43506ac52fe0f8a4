#pragma once
#include <array>

#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "tests/support/scripted_input.h"

namespace volmi {

// An 80 x 25 PC text screen for tests: each cell holds its character and the
// colour it was written in. Text wraps at column 80 and scrolls past row 25;
// readLine echoes the scripted line as typed, then ends the line.
class ScreenModel : public Console, public ScriptedInput {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    struct Cell {
        unsigned char character = ' ';
        int slot = 0;            // the slot set when the cell was written; 0 before any setColour
        int colour = LightGrey;  // the PC colour number of that slot
    };

    // Colour mode unless a table is given.
    ScreenModel();
    explicit ScreenModel(const ColourTable& colours);

    void clearScreen() override;
    void setColour(int slot) override;
    void moveCursor(int row, int column, bool visible) override;
    void writeText(const Text& text) override;
    void writeLine(const Text& text) override;
    void readLineInto(Text& line) override;
    Text waitKey() override { return nextKey(); }

    const Cell& cell(int row, int column) const;
    // The 80 characters of a row.
    Text rowText(int row) const;
    // The row with blanks cut from its end.
    Text trimmedRow(int row) const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_ > Columns ? Columns : column_; }
    bool cursorVisible() const { return visible_; }
    int currentSlot() const { return slot_; }

private:
    void newLine();

    ColourTable colours_;
    std::array<std::array<Cell, Columns>, Rows> cells_{};
    int row_ = 1;
    int column_ = 1;  // 81: the row is full; the next character goes to the next row
    bool visible_ = true;
    int slot_ = 0;
    int colour_ = LightGrey;
};

}  // namespace volmi
