#pragma once
#include "windows/windows_console_device.h"

namespace volmi {

// The Windows console on the standard handles, through the console API:
// ReadConsoleInputW, WriteConsoleW for virtual-terminal sequences, and
// WriteConsoleOutputW, SetConsoleCursorPosition and SetConsoleCursorInfo
// where the console does not interpret them. Whether it does is tried at
// take: a console may accept ENABLE_VIRTUAL_TERMINAL_PROCESSING and still
// print the sequences (Wine's does), so a harmless one is written and the
// cursor watched. One at a time: the restore it arms is in static storage.
// Install the control handler (windows/win32/win32_console_control.h) first.
class Win32ConsoleDevice : public WindowsConsoleDevice {
public:
    Win32ConsoleDevice();
    ~Win32ConsoleDevice() override;
    Win32ConsoleDevice(const Win32ConsoleDevice&) = delete;
    Win32ConsoleDevice& operator=(const Win32ConsoleDevice&) = delete;

    bool take() override;
    bool drawsSequences() const override { return sequences_; }
    void setRestoreRow(int row) override;
    void release() override;

    Wait wait(int timeoutMs) override;
    bool read(std::vector<ConsoleInputEvent>& into) override;
    void discardInput() override;
    ConsoleWindowSize size() const override;

    bool writeSequences(const std::u16string& text) override;
    bool writeCells(int row, int column, int width, const std::vector<ConsoleCell>& cells) override;
    bool placeCursor(int row, int column, bool visible) override;
    bool clearWindow() override;
    void beep() override;

    bool ownsConsole() const override;
    bool pseudoConsole() const override;
    std::optional<ConsoleWindowLayout> windowLayout() const override;
    bool setBufferSize(ConsoleWindowSize size) override;
    bool setWindowArea(ConsoleArea area) override;
    void setTitle(const std::u16string& title) override;
    bool sharesScreenWithErrors() const override;
    std::u16string clipboardText() const override;

private:
    void* input_;
    void* output_;
    bool taken_ = false;
    bool sequences_ = false;
    int cursorShown_ = -1;  // as last set: 1 shown, 0 hidden, -1 not known
};

}  // namespace volmi
