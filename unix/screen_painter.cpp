/*
 * Turns the difference between the wanted screen and shown_, the record of what the terminal
 * displays, into control sequences and text appended to bytes_. paint settles the clear first,
 * then walks the rows, groups nearby changes into runs and hands each to drawCells; the cursor
 * comes last. moveTo, applyColour and applyCursorVisible compare with the recorded position,
 * colour and visibility, send what differs and update the record. The record must keep step with
 * the bytes sent, so a disturbance from elsewhere has to be reported through forget or
 * lineEndedOutside.
 */
#include "unix/screen_painter.h"

#include <algorithm>

#include "presentation/colour_table.h"
#include "presentation/terminal_colour.h"

namespace volmi {
namespace {

constexpr int Columns = ScreenCells::Columns;
// Unchanged cells between two changed ones on a row that are written again
// rather than moved over: a move costs three bytes or more.
constexpr int RewriteGap = 3;

// An empty string means the terminal lacks that sequence, so it loses to the other instead of
// counting as the shortest.
const std::string& shorter(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return b.size() < a.size() ? b : a;
}

std::string repeated(const std::string& unit, int count) {
    std::string out;
    if (unit.empty()) return out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

}  // namespace

ScreenPainter::ScreenPainter(const Terminfo& terminfo, const DisplayEncoder& encoder)
    : terminfo_(terminfo), encoder_(encoder), strings_(terminfo.strings()) {}

// Sends nothing itself: the region limit goes out only in a paint that finds the screen unknown,
// so a changed limit needs forget as well.
void ScreenPainter::setRows(int visibleRows, bool limitRegion) {
    visibleRows_ = visibleRows;
    limitRegion_ = limitRegion;
}

// Row 0 rules out relative moves and colour -1 makes the next applyColour start from a full reset.
// The cursor's visibility survives unless the terminal was handed back, since nothing else here
// changes it.
void ScreenPainter::forget(bool handedBack) {
    known_ = false;
    row_ = 0;
    colour_ = -1;
    if (handedBack) cursorVisible_ = true;
}

std::string ScreenPainter::left(int count) const {
    if (count <= 0) return std::string();
    return shorter(repeated(strings_.cursorLeft, count), terminfo_.cursorLeft(count));
}

std::string ScreenPainter::right(int count) const {
    if (count <= 0) return std::string();
    return shorter(repeated(strings_.cursorRight, count), terminfo_.cursorRight(count));
}

void ScreenPainter::moveTo(int row, int column) {
    if (row_ == row && column_ == column) return;
    // The full address works from any position, so it is the first candidate; terminfo counts rows
    // and columns from 0. From row 3 to column 1 of row 4, a carriage return and line feed take
    // only two bytes and win.
    std::string best = terminfo_.cursorAddress(row - 1, column - 1);
    if (row_ > 0 && column_ > 0) {
        // Just past column 80 terminals differ on relative moves; a carriage
        // return and a line feed behave alike everywhere.
        const bool pastEnd = column_ > Columns;
        // Without a way to step right, a carriage return would look like the shortest move but
        // leave the cursor in column 1.
        const bool reachable = column == 1 || !right(column - 1).empty();
        if (row == row_) {
            if (!strings_.carriageReturn.empty() && reachable) {
                best = shorter(best, strings_.carriageReturn + right(column - 1));
            }
            if (!pastEnd)
                best = shorter(best,
                               column < column_ ? left(column_ - column) : right(column - column_));
            best = shorter(best, terminfo_.columnAddress(column - 1));
        } else if (row > row_ && row <= visibleRows_ && reachable) {
            // Line feeds down to a row above the bottom: none of them scrolls.
            best = shorter(best, repeated("\r\n", row - row_) + right(column - 1));
        }
    }
    bytes_ += best;
    row_ = row;
    column_ = column;
}

void ScreenPainter::applyColour(int pcColour) {
    if (colour_ == pcColour) return;
    const int colours = terminfo_.colours();
    const int colour = terminalColourOf(pcColour);
    const bool known = colour_ >= 0;
    if (colours >= 16) {
        if (!known) bytes_ += strings_.attributesOff;
        bytes_ += terminfo_.foreground(colour);
        if (!known) bytes_ += terminfo_.background(0);
    } else if (colours >= 8) {
        // PC 9-15 are bold plus the base colour; bold ends only with all
        // attributes.
        const bool bold = colour >= 8;
        // With terminal colours, 4 to 12 sends bold alone, since both have base 4; 12 to 4 needs
        // the reset, which also drops the colours, so foreground and background follow it.
        const int was = known ? terminalColourOf(colour_) : 0;
        if (!known || (was >= 8 && !bold)) {
            bytes_ += strings_.attributesOff;
            if (bold) bytes_ += strings_.bold;
            bytes_ += terminfo_.foreground(colour & 7);
            bytes_ += terminfo_.background(0);
        } else {
            if (bold && was < 8) bytes_ += strings_.bold;
            if ((colour & 7) != (was & 7)) bytes_ += terminfo_.foreground(colour & 7);
        }
    } else if (!known) {
        bytes_ += strings_.attributesOff;
    }
    colour_ = pcColour;
}

void ScreenPainter::applyCursorVisible(bool visible) {
    if (cursorVisible_ == visible) return;
    bytes_ += visible ? strings_.cursorShown : strings_.cursorHidden;
    cursorVisible_ = visible;
}

void ScreenPainter::clearTerminal(int colour) {
    if (colour_ < 0) applyColour(colour);  // the clear takes the background in force
    bytes_ += strings_.clear;
    shown_.fill(ScreenCell{});
    known_ = true;
    row_ = 1;
    column_ = 1;
}

void ScreenPainter::drawCells(const ScreenCells& screen, int row, int column, int count) {
    moveTo(row, column);
    const int end = column + count;
    for (int from = column; from < end;) {
        // A run of one colour. A cleared cell among the changes (rare: the
        // clear goes first) becomes a blank in the colour in force.
        const ScreenCell& first = screen.at(row, from);
        const int colour = first.isCleared() ? (colour_ >= 0 ? colour_ : LightGrey) : first.colour;
        Text run;
        int to = from;
        for (; to < end; ++to) {
            const ScreenCell& cell = screen.at(row, to);
            if (cell.colour != colour && !cell.isCleared()) break;
            run += cell.character;
            // The cell is recorded as it is in the copy, still cleared if it was, though a blank
            // was sent for it.
            shown_.at(row, to) = cell;
        }
        applyColour(colour);
        encoder_.append(bytes_, run);
        from = to;
    }
    // A run that reaches column 80 leaves 81 here, which keeps moveTo from stepping relative to
    // it.
    column_ = end;
}

void ScreenPainter::paint(const ScreenCells& screen, bool clearPending, int clearColour,
                          Cursor cursor) {
    if (!cursor.visible) applyCursorVisible(false);  // hidden before the drawing, not after
    if (!known_) {
        if (limitRegion_) {
            bytes_ += terminfo_.scrollRegion(0, ScreenCells::Rows - 1);
            row_ = 0;
        }
        clearTerminal(clearColour);
    } else if (clearPending) {
        bool showsNothing = true;
        for (int row = 1; row <= visibleRows_ && showsNothing; ++row) {
            for (int column = 1; column <= Columns && showsNothing; ++column) {
                showsNothing = shown_.at(row, column).isCleared();
            }
        }
        if (!showsNothing) clearTerminal(clearColour);
    }

    // After a clear shown_ holds only default cells, so this same comparison serves a full redraw
    // and a small change alike.
    for (int row = 1; row <= visibleRows_; ++row) {
        for (int column = 1; column <= Columns;) {
            if (screen.at(row, column).looksLike(shown_.at(row, column))) {
                ++column;
                continue;
            }
            int last = column;
            // Changes at columns 10 and 14 have three unchanged cells between them and go out as
            // one run of five; with the second at 15 the distance is 5 and the run ends at 10.
            for (int next = column + 1; next <= Columns && next - last <= RewriteGap + 1; ++next) {
                if (!screen.at(row, next).looksLike(shown_.at(row, next))) last = next;
            }
            drawCells(screen, row, column, last - column + 1);
            column = last + 1;
        }
    }

    if (cursor.visible && cursor.place) {
        // A cursor on row 25 of a terminal that shows 24 rows is put on row 24.
        moveTo(std::min(cursor.row, visibleRows_), std::min(cursor.column, Columns));
        applyCursorVisible(true);
    }
}

void ScreenPainter::scrollUp(int colour) {
    if (!known_) return;
    moveTo(visibleRows_, 1);
    if (colour_ < 0) applyColour(colour);  // the new row takes the background in force
    // On the bottom row the line feed scrolls instead of moving down, so the recorded row stays
    // the same while shown_ moves up with the terminal.
    bytes_ += "\r\n";
    row_ = visibleRows_;
    column_ = 1;
    shown_.scrollUp(visibleRows_);
}

void ScreenPainter::lineEndedOutside() {
    if (row_ > 0 && row_ < visibleRows_) {
        ++row_;
        column_ = 1;
        return;
    }
    // A line ended on the bottom row scrolled the screen, so shown_ follows; row 0 then makes the
    // next move a full address.
    if (row_ == visibleRows_) shown_.scrollUp(visibleRows_);
    row_ = 0;
}

void ScreenPainter::showNotice(const std::string& lines) {
    // Attributes go off before the clear so that it does not take the background of the last
    // colour drawn.
    bytes_ += strings_.attributesOff;
    bytes_ += strings_.clear;
    applyCursorVisible(false);
    bytes_ += lines;
    // The notice is not in shown_, so the next paint must start from a clear; the cursor stays
    // recorded as hidden, which lets that paint show it again.
    forget();
}

}  // namespace volmi
