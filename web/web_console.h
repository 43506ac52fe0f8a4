#pragma once
#include "console/colour_table.h"
#include "console/console.h"
#include "console/console_screen.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"

namespace volmi {

// The console of the browser edition: an 80 x 25 screen (a ConsoleScreen,
// laid out as at the terminal) drawn into the page's <pre id="screen">, keys
// from the page's key events. Rows are drawn when the program waits for a
// key, only those that changed. Lines are read through the same line editor
// as at the terminal.
class WebConsole : public Console, private ConsoleScreen::LineKeys {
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
    void readLineInto(Text& line) override;
    Text pollKey() override;
    Text waitKey() override;
    void makeRoomForReport() override;

    // Draws the rows that changed, and the cursor where it stands.
    void flush();

private:
    int shownCursorCell() const;  // -1 when no cursor shows

    // The line being read.
    Key awaitKey() override;
    void refuseKey() override;
    void dropTypedAhead() override;
    void showScreen() override { flush(); }
    // A page has no input to close: Ctrl+D is refused like any other control key.
    bool inputCanEnd() const override { return false; }

    ConsoleScreen screen_;
    int drawnCursorCell_ = -1;
    LineHistory history_;
};

}  // namespace volmi
