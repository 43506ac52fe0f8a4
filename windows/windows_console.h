#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/screen_host.h"
#include "windows/console_keys.h"
#include "windows/windows_console_device.h"

namespace volmi {

// A Windows console window as the host of a screen console: keys from its
// input events, the console's 80 x 25 screen drawn in the window's top left
// with virtual-terminal sequences, or through the console's cell and cursor
// calls where the sequences are not interpreted. Each draw draws out the
// rows that changed, each whole. A window smaller than 80 x 24 shows a
// notice of the size in place of the screen; every window-size event, every
// size found changed when a wait ends, and Ctrl+L draw the window anew.
// Ctrl+C is a key; Ctrl+V types the device's clipboard. A wait for a key
// without a limit wakes four times a second for the size check, since the
// classic console tells of no change of the height alone. Started by a
// double click, the window is titled and, unless it is a pseudo-console's
// (whose size is the terminal's), made 80 x 25. The console is handed back
// as it was found by release(), and on every other way out through the
// restore the device arms.
class WindowsConsole : public ScreenHost {
public:
    // The console taken; null when it cannot be (its modes cannot be read or set).
    static std::unique_ptr<WindowsConsole> open(std::unique_ptr<WindowsConsoleDevice> device);
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void draw(ConsoleScreen& screen, bool placeCursor) override;
    std::optional<Key> nextKey(ConsoleScreen& screen, int timeoutMs) override;
    void beep() override { device_->beep(); }
    void dropTypedAhead() override;
    bool inputCanEnd() const override { return true; }

    void setRestoreRow(int row) override;
    bool reportsShareScreen() const override { return reportsShareScreen_; }
    void placeReportRow(int row) override;
    void release() override { device_->release(); }

private:
    explicit WindowsConsole(std::unique_ptr<WindowsConsoleDevice> device);
    bool start();

    void drawRowWithSequences(const ConsoleScreen& screen, int row, std::u16string& out) const;
    void drawRowsWithCells(const ConsoleScreen& screen, int first, int last);
    void showNotice();
    void takeSize();
    // Takes the window's size when it is no longer the one the screen was
    // drawn for: a console need not say so by an event.
    void checkSize();
    // Makes the window and its buffer the screen's size; put back as found
    // when the console refuses a step.
    void fitWindow();
    // Waits for input events and turns them into keys, the screen drawn
    // before each wait; false when none came.
    bool fillKeys(ConsoleScreen& screen, int timeoutMs);

    std::unique_ptr<WindowsConsoleDevice> device_;
    ConsoleKeyReader keyReader_;
    std::deque<Key> keys_;
    std::vector<ConsoleInputEvent> events_;
    bool sequences_ = false;
    bool reportsShareScreen_ = false;
    int textRow_ = 0;  // the restore row of the screen's text

    ConsoleWindowSize size_{25, 80};
    bool tooSmall_ = false;     // the size notice stands in place of the screen
    bool windowKnown_ = false;  // false: the next draw blanks the window and draws it all
    bool noticeShown_ = false;
    ConsoleScreen::Cursor drawnCursor_{0, 0, false};  // as the window shows it
};

}  // namespace volmi
