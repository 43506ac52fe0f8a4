#pragma once
#include <optional>

#include "presentation/console_screen.h"
#include "presentation/key.h"

namespace volmi {

// What shows a screen console's 80 x 25 screen and gives it keys: the
// terminal (unix/terminal_console.h), the Windows console window
// (windows/windows_console.h), the browser page (web/web_console.h); tests
// put their own in place. The screen console (presentation/screen_console.h)
// owns its host, the screen, the line history, the key loop and the rules of
// the restore row and the report row; a host keeps only what its device needs.
//
// A host is taken when it is made (its device's modes set, its restore armed)
// and handed back by release(). Every call that reaches the device throws
// ProgramExit when the device is gone (EndOfInput: the terminal hung up, the
// console closed, its output closed), or Fatal when a write fails otherwise.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // Brings what the device shows to the screen (or, on a device too small
    // for the screens, to a notice of its size), the rows that changed marked
    // drawn. With placeCursor the cursor then stands and shows as the screen
    // has it; without, it may be left where it stands, for a report or the
    // hand-back.
    virtual void draw(ConsoleScreen& screen, bool placeCursor) = 0;
    // The next key typed, the screen drawn first and again after whatever
    // the wait brings (a resize, a stop and continue, the host's redraw key);
    // nullopt when none came within timeoutMs (-1: no limit). The host's own
    // keys (Ctrl+Z, Ctrl+L) are taken here and never given.
    virtual std::optional<Key> nextKey(ConsoleScreen& screen, int timeoutMs) = 0;
    // A refused key.
    virtual void beep() = 0;
    // At the break: the keys typed ahead go.
    virtual void dropTypedAhead() = 0;
    // Whether Ctrl+D on an empty line ends the input; if not, it is refused.
    virtual bool inputCanEnd() const = 0;

    // With defaults that a host without a hand-back or reports (the page)
    // keeps:

    // The program begins to wait for the user: a key, or a line (before its
    // first key). The page tells its screen reader what came on the screen.
    virtual void waitBegins(const ConsoleScreen& screen) { static_cast<void>(screen); }
    // The row of the last text (0 for none to 25), for the hand-back to leave
    // the cursor below; a host whose size notice stands in place of the
    // screen keeps the notice's row until the screen shows again.
    virtual void setRestoreRow(int row) { static_cast<void>(row); }
    // The screen's rows are about to move up one, the cells still as they
    // were: a host that draws by differences follows them.
    virtual void scrolling(ConsoleScreen& screen) { static_cast<void>(screen); }
    // Whether a report the program writes past the console (standard error)
    // appears on this same screen; fixed once the host is made.
    virtual bool reportsShareScreen() const { return false; }
    // Before such a report, the screen drawn out: the cursor to column 1 of
    // `row`, the row below the text, where the report's line is written and
    // ended (a host whose reports share its screen counts that line end).
    virtual void placeReportRow(int row) { static_cast<void>(row); }
    // Hands the device back (its modes and restore as found); called once,
    // after the last draw, and never throws.
    virtual void release() {}
};

}  // namespace volmi
