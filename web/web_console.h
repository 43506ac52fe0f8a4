#pragma once
#include "console/colour_table.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "web/screen_grid.h"

namespace volmi {

// The console of the browser edition: an 80 x 25 grid drawn into the page's
// <pre id="screen">, keys from the page's key events. Rows are drawn when
// the program waits for a key, only those that changed. Lines are read
// through the same line editor as at the terminal.
class WebConsole : public Console {
public:
    explicit WebConsole(const ColourTable& colours);
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // The console of the run under way, for the fatal-error report.
    static WebConsole* active();

    void clearScreen() override;
    void setColour(int slot) override;
    void moveCursor(int row, int column, bool visible) override;
    void writeText(const Text& text) override;
    void writeLine(const Text& text) override;
    Text readLine() override;
    Text pollKey() override;
    Text waitKey() override;
    void makeRoomForReport() override;

    // Draws the rows that changed, and the cursor where it stands.
    void flush();

private:
    void advanceRow();
    Key nextKey();
    void drawLine(int& start, const Text& line, std::size_t cursor, std::size_t& shown);
    void endLine(int start, std::size_t length);
    int shownCursorCell() const;  // -1 when no cursor shows

    const ColourTable& colours_;
    ScreenGrid grid_;
    int row_ = 1;
    int column_ = 1;  // 81: the row is full; the next character goes to the next row
    int colour_ = 7;
    bool cursorVisible_ = true;
    int lineCursorCell_ = -1;  // while a line is read: the editor's cursor, as a cell 0-1999
    int drawnCursorCell_ = -1;
    LineHistory history_;
};

}  // namespace volmi
