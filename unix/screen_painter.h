#pragma once
#include <string>

#include "presentation/screen_cells.h"
#include "streams/display_encoding.h"
#include "unix/terminfo.h"

namespace volmi {

// Brings a terminal to show a copy of the screen, sending what it lacks and
// nothing more: the shortest move to each change (a carriage return, line
// feeds, a few cursor steps, a column or a full address), no colour or
// cursor state already in force, no clear of a screen that shows nothing.
// It keeps what it knows the terminal shows, cell by cell; the bytes
// collect in `bytes()` for the caller to write.
class ScreenPainter {
public:
    ScreenPainter(const Terminfo& terminfo, const DisplayEncoder& encoder);

    std::string& bytes() { return bytes_; }
    void send(const std::string& raw) { bytes_ += raw; }

    // The rows of the copy the terminal shows (24 or 25), and whether a
    // taller terminal has its scrolling held to the first 25 rows.
    void setRows(int visibleRows, bool limitRegion);
    // What the terminal shows is no longer known (a stop, a resize, Ctrl+L,
    // a notice): the next paint clears it and draws everything. With
    // `handedBack`, the terminal's own state is that of the restore.
    void forget(bool handedBack = false);
    bool knowsScreen() const { return known_; }

    struct Cursor {
        int row;
        int column;
        bool visible;
        bool place;  // move it there (a hidden cursor stays wherever it is)
    };
    // Sends what the terminal lacks of `screen`. A clear the program asked
    // for (in `clearColour`) goes out first unless nothing shows.
    void paint(const ScreenCells& screen, bool clearPending, int clearColour, Cursor cursor);
    // The screen scrolls up one row, as a line feed on its bottom row does;
    // `colour` is the one in force for the row that comes in.
    void scrollUp(int colour);
    void moveTo(int row, int column);
    // Something outside wrote a line at the cursor and ended it (a report
    // on standard error); what it wrote is left alone.
    void lineEndedOutside();

    // In place of the screen: plain lines (ended by CR LF between them)
    // in the terminal's own colours, the cursor hidden.
    void showNotice(const std::string& lines);

private:
    std::string left(int count) const;
    std::string right(int count) const;
    void applyColour(int pcColour);
    void applyCursorVisible(bool visible);
    void clearTerminal(int colour);
    void drawCells(const ScreenCells& screen, int row, int column, int count);

    const Terminfo& terminfo_;
    const DisplayEncoder& encoder_;
    TerminalStrings strings_;
    std::string bytes_;

    int visibleRows_ = ScreenCells::Rows;
    bool limitRegion_ = false;
    ScreenCells shown_;
    bool known_ = false;
    int row_ = 0;                // 0: not known
    int column_ = 0;             // 81: just past column 80, where terminals differ
    int colour_ = -1;            // PC colour in force; -1: not known
    bool cursorVisible_ = true;  // as the terminal was found, and as the restore leaves it
};

}  // namespace volmi
