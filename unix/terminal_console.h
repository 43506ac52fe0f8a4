#pragma once
#include <memory>
#include <optional>
#include <string>

#include "presentation/colour_table.h"
#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/device_console.h"
#include "streams/display_encoding.h"
#include "unix/key_decoder.h"
#include "unix/screen_painter.h"
#include "unix/terminfo.h"
#include "unix/terminal_device.h"

namespace volmi {

// The console on a real terminal: raw keyboard, control sequences from
// terminfo, the 80 x 25 screen kept by the console itself (a ConsoleScreen:
// it wraps at column 80 and scrolls past row 25 whatever the terminal's size).
//
// Writes go into the console's own copy of the screen; before each wait for
// a key the painter sends the terminal what it lacks of it. Every redraw
// (after a stop, a resize, Ctrl+L) comes from the copy. On a terminal
// smaller than 80 x 24 a notice of the size stands in place of the screen
// until it is large enough; keys are taken meanwhile.
//
// The terminal is handed back when the console is destroyed, and on every
// other way out and every stop through the restore armed at start.
class TerminalConsole : public DeviceConsole {
public:
    // Null when the terminal cannot be taken (its mode cannot be read or set,
    // no descriptor is left for job control): the errno of the failure then
    // goes to *takeError, when given.
    static std::unique_ptr<TerminalConsole> open(const ColourTable& colours,
                                                 std::unique_ptr<Terminfo> terminfo,
                                                 std::unique_ptr<TerminalDevice> device,
                                                 DisplayEncoder encoder, int* takeError = nullptr);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void clearScreen() override;

private:
    TerminalConsole(const ColourTable& colours, std::unique_ptr<Terminfo> terminfo,
                    std::unique_ptr<TerminalDevice> device, DisplayEncoder encoder);
    bool start();
    RestoreSequence restoreSequence() const;

    // The painter follows the copy's scrolling.
    void scrolling() override;
    void drawOut() override;
    void moveToReportRow() override;
    void reportLineEnded() override;
    void setDeviceRestoreRow(int row) override { device_->setRestoreRow(row); }
    void releaseDevice() override { device_->release(); }

    // The keys.
    std::optional<Key> takeWaitingKey() override { return nextKey(0); }
    Key awaitKey() override;
    void refuseKey() override;
    void dropTypedAhead() override;
    void showScreen() override;
    bool inputCanEnd() const override { return true; }

    // The terminal.
    void flush();
    // Sends the terminal what it lacks of the copy (or the notice); with
    // placeCursor, the cursor then stands and shows as the copy has it.
    void sync(bool placeCursor = true);
    void takeSize(TerminalSize size);
    void handleEvents();
    // The next sync draws everything anew; handedBack: the terminal was given
    // back in between, its cursor shown again.
    void redrawAll(bool handedBack = false);

    // The next key; nullopt when none came within timeoutMs (-1: wait for ever).
    std::optional<Key> nextKey(int timeoutMs);
    // Reads what the terminal has sent; false when nothing came in time.
    bool fillInput(int timeoutMs);

    std::unique_ptr<Terminfo> terminfo_;
    std::unique_ptr<TerminalDevice> device_;
    DisplayEncoder encoder_;
    KeyDecoder decoder_;
    TerminalStrings strings_;
    ScreenPainter painter_;
    int takeError_ = 0;

    std::string input_;

    // The copy, as the program drew it (ScreenConsole's screen).
    bool clearPending_ = false;
    int clearColour_ = 7;

    // The terminal.
    TerminalSize size_{25, 80};
    int visibleRows_ = 25;      // rows of the copy the terminal shows: 24 or 25
    bool limitRegion_ = false;  // a taller terminal scrolls only its first 25 rows
    bool noticeShown_ = false;
};

}  // namespace volmi
