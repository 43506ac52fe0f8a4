#pragma once
#include <memory>
#include <optional>
#include <string>

#include "presentation/console_screen.h"
#include "presentation/key.h"
#include "presentation/screen_host.h"
#include "streams/display_encoding.h"
#include "unix/key_decoder.h"
#include "unix/screen_painter.h"
#include "unix/terminal_device.h"
#include "unix/terminfo.h"

namespace volmi {

// A real terminal as the host of a screen console: raw keyboard, control
// sequences from terminfo, and the console's 80 x 25 screen shown at its top
// left (the screen wraps at column 80 and scrolls past row 25 whatever the
// terminal's size).
//
// Each draw has the painter send the terminal what it lacks of the screen.
// Every redraw (after a stop, a resize, Ctrl+L) comes from the screen. On a
// terminal smaller than 80 x 24 a notice of the size stands in place of the
// screen until it is large enough; keys are taken meanwhile.
//
// The terminal is handed back by release(), and on every other way out and
// every stop through the restore armed when it is taken.
class TerminalConsole : public ScreenHost {
public:
    // The terminal taken; null when it cannot be (its mode cannot be read or
    // set, no descriptor is left for job control): the errno of the failure
    // then goes to *takeError, when given.
    static std::unique_ptr<TerminalConsole> open(std::unique_ptr<Terminfo> terminfo,
                                                 std::unique_ptr<TerminalDevice> device,
                                                 DisplayEncoder encoder, int* takeError = nullptr);
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void draw(ConsoleScreen& screen, bool placeCursor) override;
    std::optional<Key> nextKey(ConsoleScreen& screen, int timeoutMs) override;
    void beep() override { painter_.send(strings_.bell); }
    void dropTypedAhead() override;
    bool inputCanEnd() const override { return true; }

    void setRestoreRow(int row) override;
    // The painter follows the screen's scrolling.
    void scrolling(ConsoleScreen& screen) override;
    bool reportsShareScreen() const override { return reportsShareScreen_; }
    void placeReportRow(int row) override;
    void release() override { device_->release(); }

private:
    TerminalConsole(std::unique_ptr<Terminfo> terminfo, std::unique_ptr<TerminalDevice> device,
                    DisplayEncoder encoder);
    bool start();
    RestoreSequence restoreSequence() const;

    // Writes what the painter holds to the terminal.
    void send();
    // Has the painter bring the terminal to the screen (or the notice).
    void paint(ConsoleScreen& screen, bool placeCursor);
    void takeSize(TerminalSize size);
    void handleEvents();
    // The next draw draws everything anew; handedBack: the terminal was given
    // back in between, its cursor shown again.
    void redrawAll(bool handedBack = false);
    // Reads what the terminal has sent, the screen drawn before each wait;
    // false when nothing came in time.
    bool fillInput(ConsoleScreen& screen, int timeoutMs);

    std::unique_ptr<Terminfo> terminfo_;
    std::unique_ptr<TerminalDevice> device_;
    DisplayEncoder encoder_;
    KeyDecoder decoder_;
    TerminalStrings strings_;
    ScreenPainter painter_;
    int takeError_ = 0;
    bool reportsShareScreen_ = false;

    std::string input_;

    // The screen as the terminal was last brought to it.
    unsigned paintedClears_ = 0;  // the screen's clears, all sent
    int textRow_ = 0;             // the restore row of the screen's text

    // The terminal.
    TerminalSize size_{25, 80};
    int visibleRows_ = 25;      // rows of the screen the terminal shows: 24 or 25
    bool limitRegion_ = false;  // a taller terminal scrolls only its first 25 rows
    bool tooSmall_ = false;     // the size notice stands in place of the screen
    bool noticeShown_ = false;
};

}  // namespace volmi
