#pragma once
#include <termios.h>

#include "windows/windows_console_device.h"

namespace volmi {

// A Windows console for the tests, on a Unix terminal (a tmux pane): it
// takes the sequences the Windows console draws with and writes them to
// the terminal as UTF-8, and turns the bytes of the keys typed into the
// key events a Windows console gives (a character key, Enter, Backspace,
// Ctrl and a letter, the arrows, Home, End, Delete and the function keys by
// their virtual-key codes), and SIGWINCH into a window-size event. The
// hand-back is the one a Windows console with sequences gets: the colours
// and cursor reset, the cursor on the last text row and a line end.
// One at a time: the SIGWINCH handler is the process's.
class PaneConsoleDevice : public WindowsConsoleDevice {
public:
    PaneConsoleDevice();
    ~PaneConsoleDevice() override;
    PaneConsoleDevice(const PaneConsoleDevice&) = delete;
    PaneConsoleDevice& operator=(const PaneConsoleDevice&) = delete;

    bool take() override;
    bool drawsSequences() const override { return true; }
    void setRestoreRow(int row) override { restoreRow_ = row; }
    void release() override;

    Wait wait(int timeoutMs) override;
    bool read(std::vector<ConsoleInputEvent>& into) override;
    void discardInput() override;
    ConsoleWindowSize size() const override;

    bool writeSequences(const std::u16string& text) override;
    bool writeCells(int, int, int, const std::vector<ConsoleCell>&) override { return false; }
    bool placeCursor(int, int, bool) override { return false; }
    bool clearWindow() override { return false; }
    void beep() override;

    bool ownsConsole() const override { return false; }
    bool pseudoConsole() const override { return true; }
    std::optional<ConsoleWindowLayout> windowLayout() const override { return std::nullopt; }
    bool setBufferSize(ConsoleWindowSize) override { return false; }
    bool setWindowArea(ConsoleArea) override { return false; }
    void setTitle(const std::u16string&) override {}
    bool sharesScreenWithErrors() const override { return true; }

private:
    // Turns the bytes read so far into events; an escape sequence or a
    // UTF-8 character cut short waits for the rest, unless `whole`.
    void decode(std::vector<ConsoleInputEvent>& into, bool whole);

    termios found_{};
    bool taken_ = false;
    int restoreRow_ = 0;
    std::string pending_;
};

}  // namespace volmi
