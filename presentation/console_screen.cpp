/*
 * Lays text out on a screen held in memory, for a host that draws it from the cells, the cursor
 * and the set of changed rows. Written text and the line being edited both reach the cells through
 * put, which also marks the row and tells the observer. A read takes its start from the text
 * cursor, hands each key to a LineEditor and lays the line out again after an accepted one. Until
 * endLine sets the text cursor below the line, the cursor shown is the line's own.
 */
#include "presentation/console_screen.h"

#include <algorithm>

#include "platform/program_exit.h"

namespace volmi {
namespace {

constexpr int Cells = ConsoleScreen::Rows * ConsoleScreen::Columns;

}  // namespace

ConsoleScreen::ConsoleScreen(const ColourTable& colours, Observer* observer)
    : colours_(colours), observer_(observer) {
    clearedColour_.fill(LightGrey);
    // All rows begin as changed, so the first drawing by changed rows covers the whole screen.
    changed_.set();
}

int ConsoleScreen::colourAt(int row, int column) const {
    const ScreenCell& cell = cells_.at(row, column);
    return cell.isCleared() ? clearedColour_[static_cast<std::size_t>(row - 1)] : cell.colour;
}

ConsoleScreen::Cursor ConsoleScreen::cursor() const {
    // Cell 85 is row 85 / 80 + 1 = 2, column 85 % 80 + 1 = 6.
    if (lineCursor_ >= 0) return Cursor{lineCursor_ / Columns + 1, lineCursor_ % Columns + 1, true};
    return Cursor{row_, column_, cursorVisible_};
}

void ConsoleScreen::clear() {
    cells_.fill(ScreenCell{});
    clearedColour_.fill(colour_);
    changed_.set();
    ++clears_;
    clearColour_ = colour_;
    row_ = 1;
    column_ = 1;
}

void ConsoleScreen::setColour(int slot) {
    const int colour = slot >= 1 && slot <= ColourSlotCount ? colours_.colourOf(slot) : LightGrey;
    colour_ = colour >= 0 && colour <= 15 ? colour : LightGrey;
}

void ConsoleScreen::moveCursor(int row, int column, bool visible) {
    row_ = std::clamp(row, 1, Rows);
    column_ = std::clamp(column, 1, Columns);
    cursorVisible_ = visible;
}

void ConsoleScreen::put(int cell, char character) {
    const int row = cell / Columns + 1;
    cells_.at(row, cell % Columns + 1) = ScreenCell{character, static_cast<signed char>(colour_)};
    changed_.set(static_cast<std::size_t>(row - 1));
    if (observer_) observer_->textPlaced(row);
}

void ConsoleScreen::writeText(const Text& text) {
    for (const char character : text) {
        // The wrap waits for the next character: 80 characters from column 1 leave column_ at 81
        // on the same row, so a writeLine of them moves down once and leaves no empty row.
        if (column_ > Columns) advanceRow();
        put((row_ - 1) * Columns + (column_ - 1), character);
        ++column_;
    }
}

void ConsoleScreen::writeLine(const Text& text) {
    writeText(text);
    advanceRow();
}

void ConsoleScreen::endPartRow() {
    if (column_ != 1) advanceRow();
}

void ConsoleScreen::advanceRow() {
    if (row_ < Rows) {
        ++row_;
    } else {
        // Told before the cells move, so that the observer can still match them to the rows it
        // knows.
        if (observer_) observer_->scrolling();
        scrollUp();
    }
    column_ = 1;
}

void ConsoleScreen::scrollUp() {
    cells_.scrollUp(Rows);
    // The colours move up with their rows; the new bottom row takes the colour in force now.
    std::copy(clearedColour_.begin() + 1, clearedColour_.end(), clearedColour_.begin());
    clearedColour_.back() = colour_;
    changed_.set();
}

bool ConsoleScreen::lineEndedOutside() {
    column_ = 1;
    if (row_ < Rows) {
        ++row_;
        return false;
    }
    scrollUp();
    return true;
}

void ConsoleScreen::drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown) {
    const int extent = static_cast<int>(std::max(line.size(), shown));
    // The cursor behind the last character needs a cell too: scroll up until
    // the line and that cell fit on the 25 rows.
    while (start + std::max(extent, static_cast<int>(line.size()) + 1) > Cells &&
           start >= Columns) {
        if (observer_) observer_->scrolling();
        scrollUp();
        // start is the caller's variable, so later redraws and endLine follow the line upwards. A
        // 10-character line at cell 1990 needs 11 cells, up to 2001 of 2000: one scroll, and start
        // is 1910.
        start -= Columns;
    }
    // Past the line's end, blanks over what a longer version of it showed.
    for (int offset = 0; offset < extent && start + offset < Cells; ++offset) {
        put(start + offset,
            offset < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(offset)] : ' ');
    }
    lineCursor_ = std::min(start + static_cast<int>(cursor), Cells - 1);
    shown = line.size();
}

void ConsoleScreen::endLine(int start, std::size_t length) {
    lineCursor_ = -1;
    // Column 1 of the row below the line's last character (or below its
    // start, for an empty line), as writeLine of the line would leave it.
    const int lastCell = start + std::max(static_cast<int>(length), 1) - 1;
    // From cell 0, 80 characters end in cell 79 and give row 2; 81 end in cell 80 and give row 3.
    const int nextRow = lastCell / Columns + 2;
    if (nextRow > Rows) {
        // Row 26 does not exist: advanceRow from row 25 scrolls instead.
        row_ = Rows;
        advanceRow();
    } else {
        row_ = nextRow;
    }
    column_ = 1;
}

void ConsoleScreen::readLineInto(Text& line, LineHistory& history, LineKeys& keys) {
    if (column_ > Columns) advanceRow();  // a full row: the line starts below it
    int start = (row_ - 1) * Columns + (column_ - 1);
    std::size_t shown = 0;
    LineEditor editor(history);
    // Shown to lineBeingRead until the read ends, by a return or a throw.
    editor_ = &editor;
    struct Reading {
        const LineEditor*& editor;
        ~Reading() { editor = nullptr; }
    } reading{editor_};
    drawLine(start, editor.line(), editor.cursor(), shown);
    for (;;) {
        switch (editor.apply(keys.awaitKey())) {
            case LineEditor::Outcome::Editing:
                drawLine(start, editor.line(), editor.cursor(), shown);
                break;
            case LineEditor::Outcome::Beep: keys.refuseKey(); break;
            case LineEditor::Outcome::Done:
                endLine(start, editor.line().size());
                // Added only now that editing is over, because the editor holds an index into this
                // history.
                history.add(editor.line());
                line.assign(editor.line());  // a copy into the storage line has
                return;
            case LineEditor::Outcome::Break:
                keys.dropTypedAhead();
                // The line is ended first, so that the break notice lands on the row below it, and
                // draw follows so that the notice is shown before the throw.
                endLine(start, editor.line().size());
                writeLine("*Break*");
                keys.draw();
                throw ProgramExit{ExitKind::Break, {}, {}};
            case LineEditor::Outcome::EndOfInput:
                if (!keys.inputCanEnd()) {
                    keys.refuseKey();
                    break;
                }
                endLine(start, editor.line().size());
                keys.draw();
                endOfInput();
        }
    }
}

}  // namespace volmi
