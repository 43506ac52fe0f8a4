#include "web/web_console.h"

#include <algorithm>

#include "platform/program_exit.h"
#include "web/browser_key.h"
#include "web/page_bridge.h"

namespace volmi {
namespace {

constexpr int Rows = ScreenGrid::Rows;
constexpr int Columns = ScreenGrid::Columns;
constexpr int Cells = Rows * Columns;
constexpr int LightGrey = 7;

WebConsole* activeConsole = nullptr;

}  // namespace

WebConsole::WebConsole(const ColourTable& colours) : colours_(colours) {
    grid_.clear(LightGrey);
    activeConsole = this;
}

WebConsole::~WebConsole() {
    if (activeConsole == this) activeConsole = nullptr;
}

WebConsole* WebConsole::active() { return activeConsole; }

void WebConsole::clearScreen() {
    grid_.clear(colour_);
    row_ = 1;
    column_ = 1;
}

void WebConsole::setColour(int slot) {
    const int colour = slot >= 1 && slot <= ColourSlotCount ? colours_.colourOf(slot) : LightGrey;
    colour_ = colour >= 0 && colour <= 15 ? colour : LightGrey;
}

void WebConsole::moveCursor(int row, int column, bool visible) {
    row_ = std::clamp(row, 1, Rows);
    column_ = std::clamp(column, 1, Columns);
    cursorVisible_ = visible;
}

void WebConsole::advanceRow() {
    if (row_ < Rows) {
        ++row_;
    } else {
        grid_.scrollUp(colour_);
    }
    column_ = 1;
}

void WebConsole::writeText(const Text& text) {
    for (const char c : text) {
        if (column_ > Columns) advanceRow();
        grid_.put(row_, column_, static_cast<unsigned char>(c), colour_);
        ++column_;
    }
}

void WebConsole::writeLine(const Text& text) {
    writeText(text);
    advanceRow();
}

void WebConsole::makeRoomForReport() {
    // The report takes a row of its own below the text, as at the terminal.
    if (column_ != 1) advanceRow();
}

int WebConsole::shownCursorCell() const {
    if (lineCursorCell_ >= 0) return lineCursorCell_;
    if (!cursorVisible_) return -1;
    return (row_ - 1) * Columns + std::min(column_, Columns) - 1;
}

void WebConsole::flush() {
    const int cursor = shownCursorCell();
    if (cursor != drawnCursorCell_) {
        if (drawnCursorCell_ >= 0) grid_.markDirty(drawnCursorCell_ / Columns + 1);
        if (cursor >= 0) grid_.markDirty(cursor / Columns + 1);
        drawnCursorCell_ = cursor;
    }
    for (int row = 1; row <= Rows; ++row) {
        if (!grid_.isDirty(row)) continue;
        const bool cursorHere = cursor >= 0 && cursor / Columns + 1 == row;
        page::drawRow(row, rowHtml(grid_, row, cursorHere ? cursor % Columns + 1 : 0, colour_).c_str());
        grid_.markClean(row);
    }
}

Key WebConsole::nextKey() {
    flush();
    int packed = page::takeKey();
    if (packed < 0) packed = page::waitKey();
    return keyFromPage(packed);
}

Text WebConsole::pollKey() {
    flush();
    for (;;) {
        const int packed = page::takeKey();
        if (packed < 0) return Text();
        const Key key = keyFromPage(packed);
        if (key.kind != Key::Kind::Refused) return key.asPolledText();
        page::beep();
    }
}

Text WebConsole::waitKey() {
    for (;;) {
        const Key key = nextKey();
        if (key.kind != Key::Kind::Refused) return key.asPolledText();
        page::beep();
    }
}

void WebConsole::drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown) {
    const int extent = static_cast<int>(std::max(line.size(), shown));
    // The cursor behind the last character needs a cell too: scroll up until
    // the line and that cell fit on the 25 rows.
    while (start + std::max(extent, static_cast<int>(line.size()) + 1) > Cells && start >= Columns) {
        grid_.scrollUp(colour_);
        start -= Columns;
    }
    // Past the line's end, blanks over what a longer version of it showed.
    Text cells = line;
    cells.resize(static_cast<std::size_t>(extent), ' ');
    for (int offset = 0; offset < extent && start + offset < Cells; ++offset) {
        const int cell = start + offset;
        grid_.put(cell / Columns + 1, cell % Columns + 1, static_cast<unsigned char>(cells[static_cast<std::size_t>(offset)]),
                  colour_);
    }
    lineCursorCell_ = std::min(start + static_cast<int>(cursor), Cells - 1);
    shown = line.size();
}

void WebConsole::endLine(int start, std::size_t length) {
    // Column 1 of the row below the line's last character (or below its
    // start, for an empty line), as writeLine of the line would leave it.
    lineCursorCell_ = -1;
    const int lastCell = start + std::max(static_cast<int>(length), 1) - 1;
    const int nextRow = lastCell / Columns + 2;
    if (nextRow > Rows) {
        row_ = Rows;
        advanceRow();
    } else {
        row_ = nextRow;
        column_ = 1;
    }
}

Text WebConsole::readLine() {
    if (column_ > Columns) advanceRow();  // a full row: the line starts below it
    int start = (row_ - 1) * Columns + (column_ - 1);
    std::size_t shown = 0;
    LineEditor editor(history_);
    drawLine(start, editor.line(), editor.cursor(), shown);
    for (;;) {
        switch (editor.apply(nextKey())) {
            case LineEditor::Outcome::Editing: drawLine(start, editor.line(), editor.cursor(), shown); break;
            // A page has no input to close: Ctrl+D is refused like any other control key.
            case LineEditor::Outcome::EndOfInput:
            case LineEditor::Outcome::Beep: page::beep(); break;
            case LineEditor::Outcome::Done:
                endLine(start, editor.line().size());
                history_.add(editor.line());
                return editor.line();
            case LineEditor::Outcome::Break:
                page::discardKeys();
                endLine(start, editor.line().size());
                writeLine("*Break*");
                flush();
                throw ProgramExit{ExitKind::Break, {}, {}};
        }
    }
}

}  // namespace volmi
