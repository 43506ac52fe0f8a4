#pragma once
#include <array>
#include <bitset>
#include <cstddef>

#include "engine/text.h"
#include "presentation/colour_table.h"
#include "presentation/key.h"
#include "presentation/line_editor.h"
#include "presentation/screen_cells.h"

namespace volmi {

// The 80 x 25 screen a console keeps of its own, whatever shows it, and the
// rules that lay text on it: text wraps at column 80 and scrolls the screen
// up past row 25; a line being read is laid over the cells from where the
// cursor stood, the screen scrolling up until the line and the cell behind
// it fit. The console draws the cells, the cursor and the colour from here.
class ConsoleScreen {
public:
    static constexpr int Rows = ScreenCells::Rows;
    static constexpr int Columns = ScreenCells::Columns;

    // What a console hears of while text is laid out, to follow it with what
    // it shows.
    class Observer {
    public:
        // A character went into the row.
        virtual void textPlaced(int row) = 0;
        // The rows are about to move up one, the cells still as they were.
        virtual void scrolling() = 0;

    protected:
        ~Observer() = default;
    };

    // What a console gives the line being read.
    class LineKeys {
    public:
        // The next key, waiting for it as long as it takes.
        virtual Key awaitKey() = 0;
        virtual void refuseKey() = 0;
        // At the break: the keys typed ahead go.
        virtual void dropTypedAhead() = 0;
        // Draws the screen out before the run ends.
        virtual void draw() = 0;
        // Whether Ctrl+D on an empty line ends the input; if not, it is refused.
        virtual bool inputCanEnd() const = 0;

    protected:
        ~LineKeys() = default;
    };

    explicit ConsoleScreen(const ColourTable& colours, Observer* observer = nullptr);

    const ScreenCells& cells() const { return cells_; }
    // The PC colour the cell shows in: its own, or for a cleared cell the one
    // in force when the clear or the scroll brought it.
    int colourAt(int row, int column) const;
    int row() const { return row_; }
    // 81: the row is full; the next character goes to the next row.
    int column() const { return column_; }
    int colour() const { return colour_; }

    struct Cursor {
        int row;
        int column;  // 81 past a full row
        bool visible;
    };
    // Where the cursor shows: in the line being read, else where text goes next.
    Cursor cursor() const;

    // How many times the screen was cleared, and the colour in force at the
    // last clear: a host that draws by differences, or tells what is new,
    // compares the count with the one it last saw.
    unsigned clears() const { return clears_; }
    int clearColour() const { return clearColour_; }

    // The rows that changed since they were last marked drawn.
    bool rowChanged(int row) const { return changed_[static_cast<std::size_t>(row - 1)]; }
    void markRowChanged(int row) { changed_.set(static_cast<std::size_t>(row - 1)); }
    void markRowDrawn(int row) { changed_.reset(static_cast<std::size_t>(row - 1)); }

    void clear();
    // Foreground from the colour table's slot; light grey for a slot or a
    // colour out of range.
    void setColour(int slot);
    void moveCursor(int row, int column, bool visible);
    void writeText(const Text& text);
    void writeLine(const Text& text);
    // Ends a partly written row: the cursor goes to the start of the next.
    void endPartRow();
    // Something outside wrote a line at the cursor and ended it (a report
    // that shares the screen): the cursor goes to the start of the next
    // row, the rows moving up at the bottom without the observer hearing
    // of it. What it wrote is not in the cells. True when the rows moved.
    bool lineEndedOutside();

    // One line edited with the keys given, echoed, without its line end, put
    // in place of what `line` held and in its storage; the break and the end
    // of input are thrown as ProgramExit.
    void readLineInto(Text& line, LineHistory& history, LineKeys& keys);
    // While a line is read, its editor (the line and the cursor's place in
    // it); nullptr otherwise.
    const LineEditor* lineBeingRead() const { return editor_; }

private:
    void advanceRow();
    void scrollUp();
    void put(int cell, char character);
    void drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown);
    void endLine(int start, std::size_t length);

    const ColourTable& colours_;
    Observer* observer_;
    ScreenCells cells_;
    std::array<int, Rows> clearedColour_;  // per row: the colour its cleared cells show in
    std::bitset<Rows> changed_;
    int row_ = 1;
    int column_ = 1;
    int colour_ = LightGrey;
    bool cursorVisible_ = true;
    int lineCursor_ = -1;  // while a line is read: the cell (from 0) of its cursor
    const LineEditor* editor_ = nullptr;
    unsigned clears_ = 0;
    int clearColour_ = LightGrey;
};

}  // namespace volmi
