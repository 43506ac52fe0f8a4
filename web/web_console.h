#pragma once
#include <array>
#include <optional>
#include <string>

#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/screen_host.h"

namespace volmi {

// The browser page as the host of a screen console: the console's 80 x 25
// screen drawn into the page's <pre id="screen">, keys from the page's key
// events. Each draw sends the page the rows that changed.
//
// For screen readers the page is told, at each key wait and at the start of
// each line read, the text that has come on the screen since it was last
// told (after a clear, the whole screen's text): a new screen is said once,
// a turn's reply once, and no key typed into a line is said at all. The line
// being read, and its cursor, are given to the page apart, after each draw,
// for the page's input to hold.
//
// The page has nothing to hand back and no standard error: the defaults of
// the restore row, the report row and release stand.
class WebConsole : public ScreenHost {
public:
    WebConsole() = default;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // Nothing else writes to the page: the cursor is shown at every draw.
    void draw(ConsoleScreen& screen, bool placeCursor) override;
    std::optional<Key> nextKey(ConsoleScreen& screen, int timeoutMs) override;
    void beep() override;
    void dropTypedAhead() override;
    // A page has no input to close: Ctrl+D is refused like any other control key.
    bool inputCanEnd() const override { return false; }
    void waitBegins(const ConsoleScreen& screen) override { speakNewText(screen); }

private:
    void speakNewText(const ConsoleScreen& screen);
    void showLine(const ConsoleScreen& screen);

    int drawnCursorCell_ = -1;
    std::array<std::string, ConsoleScreen::Rows> spokenRows_;  // as the page was last told them
    std::optional<unsigned> spokenClears_;  // the screen's clears when the page was last told
    std::string shownLine_;                 // the line being read as the page was last told it
    int shownLineCursor_ = -1;
};

}  // namespace volmi
