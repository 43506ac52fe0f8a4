#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "windows/windows_console_device.h"
#include "presentation/colour_table.h"
#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/device_console.h"
#include "windows/console_keys.h"

namespace volmi {

// The console in a Windows console window: keys from its input events, the
// 80 x 25 screen kept by the console itself (a ConsoleScreen) and drawn in
// the window's top left with virtual-terminal sequences, or through the
// console's cell and cursor calls where the sequences are not interpreted.
// Before each wait for a key the rows that changed are drawn out, each
// whole. A window smaller than 80 x 24 shows a notice of the size in place
// of the screen; every window-size event, every size found changed when a
// wait ends, and Ctrl+L draw the window anew. Ctrl+C is a key. Started by a
// double click, the window is titled and, unless it is a pseudo-console's
// (whose size is the terminal's), made 80 x 25.
// The console is handed back as it was found when the console goes, and
// on every other way out through the restore the device arms.
class WindowsConsole : public DeviceConsole {
public:
    // Null when the console cannot be taken (its modes cannot be read or set).
    static std::unique_ptr<WindowsConsole> open(const ColourTable& colours,
                                                std::unique_ptr<WindowsConsoleDevice> device);
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

private:
    WindowsConsole(const ColourTable& colours, std::unique_ptr<WindowsConsoleDevice> device);
    bool start();

    void drawOut() override { sync(); }
    void moveToReportRow() override;
    void setDeviceRestoreRow(int row) override { device_->setRestoreRow(row); }
    void releaseDevice() override { device_->release(); }

    std::optional<Key> takeWaitingKey() override { return nextKey(0); }
    Key awaitKey() override;
    void refuseKey() override { device_->beep(); }
    void dropTypedAhead() override;
    void showScreen() override { sync(); }
    bool inputCanEnd() const override { return true; }

    // Draws what the window lacks of the screen (or the notice).
    void sync();
    void drawRowWithSequences(int row, std::u16string& out) const;
    void drawRowsWithCells(int first, int last);
    void showNotice();
    void takeSize();
    // Takes the window's size when it is no longer the one the screen was
    // drawn for: a console need not say so by an event.
    void checkSize();
    // Makes the window and its buffer the screen's size; put back as found
    // when the console refuses a step.
    void fitWindow();
    std::optional<Key> nextKey(int timeoutMs);
    // Waits for input events and turns them into keys; false when none came.
    bool fillKeys(int timeoutMs);

    std::unique_ptr<WindowsConsoleDevice> device_;
    ConsoleKeyReader keyReader_;
    std::deque<Key> keys_;
    std::vector<ConsoleInputEvent> events_;
    bool sequences_ = false;

    ConsoleWindowSize size_{25, 80};
    bool windowKnown_ = false;  // false: the next sync blanks the window and draws it all
    bool noticeShown_ = false;
    ConsoleScreen::Cursor drawnCursor_{0, 0, false};  // as the window shows it
};

}  // namespace volmi
