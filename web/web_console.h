#pragma once
#include <array>
#include <string>

#include "presentation/colour_table.h"
#include "presentation/key.h"
#include "presentation/screen_console.h"

namespace volmi {

// The console of the browser edition: an 80 x 25 screen (a ConsoleScreen,
// laid out as at the terminal) drawn into the page's <pre id="screen">, keys
// from the page's key events. Rows are drawn when the program waits for a
// key, only those that changed. Lines are read through the same line editor
// as at the terminal.
//
// For screen readers the page is told, at each key wait and at the start of
// each line read, the text that has come on the screen since it was last
// told (after a clear, the whole screen's text): a new screen is said once,
// a turn's reply once, and no key typed into a line is said at all. The line
// being read, and its cursor, are given to the page apart, after each draw,
// for the page's input to hold.
class WebConsole : public ScreenConsole {
public:
    // The colour table must outlive the console.
    explicit WebConsole(const ColourTable& colours) : ScreenConsole(colours) {}
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    void clearScreen() override;
    void readLineInto(Text& line) override;
    Text waitKey() override;
    void makeRoomForReport() override;

    // Draws the rows that changed, and the cursor where it stands.
    void flush();

private:
    int shownCursorCell() const;  // -1 when no cursor shows
    void speakNewText();
    void showLine();

    // The keys.
    std::optional<Key> takeWaitingKey() override;
    Key awaitKey() override;
    void refuseKey() override;
    void dropTypedAhead() override;
    void showScreen() override { flush(); }
    // A page has no input to close: Ctrl+D is refused like any other control key.
    bool inputCanEnd() const override { return false; }

    int drawnCursorCell_ = -1;
    std::array<std::string, ConsoleScreen::Rows> spokenRows_;  // as the page was last told them
    bool clearedSinceSpoken_ = true;
    std::string shownLine_;  // the line being read as the page was last told it
    int shownLineCursor_ = -1;
};

}  // namespace volmi
