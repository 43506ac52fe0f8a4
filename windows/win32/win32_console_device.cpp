#include "windows/win32/win32_console_device.h"

#include <windows.h>

#include "windows/win32/win32_console_control.h"
#include "windows/win32/win32_found_console.h"

namespace volmi {

FoundConsole foundConsole{};

namespace {

// The screen row the hand-back goes below, as the drawing last set it.
volatile LONG restoreRow = 0;

bool writeWide(HANDLE output, const wchar_t* text, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(output, text, size, &written, nullptr) || written == 0) return false;
        text += written;
        size -= written;
    }
    return true;
}

// The cursor at the start of the row below the last text (a line end from
// the last text row, so that a full screen scrolls up for it), the colours
// and cursor shown, then the modes and code pages found.
void restoreFoundConsole() {
    const LONG row = InterlockedCompareExchange(&restoreRow, 0, 0);
    if (foundConsole.sequences) {
        const wchar_t reset[] = L"\x1b[0m\x1b[?25h";
        writeWide(foundConsole.output, reset, sizeof reset / sizeof reset[0] - 1);
    }
    SetConsoleTextAttribute(foundConsole.output, foundConsole.attributes);
    if (foundConsole.sequences) {
        // Relative to the window, as the screen was drawn: an erase or a
        // scroll may have moved the window down the buffer since the take.
        char16_t move[HandBackMoveSize];
        const int size = handBackMove(static_cast<int>(row), move);
        writeWide(foundConsole.output, reinterpret_cast<const wchar_t*>(move),
                  static_cast<DWORD>(size));
    } else {
        COORD place{foundConsole.left,
                    static_cast<SHORT>(foundConsole.top + (row > 0 ? row - 1 : 0))};
        SetConsoleCursorPosition(foundConsole.output, place);
        if (row > 0) writeWide(foundConsole.output, L"\r\n", 2);
    }
    SetConsoleCursorInfo(foundConsole.output, &foundConsole.cursor);
    SetConsoleMode(foundConsole.input, foundConsole.inputMode);
    SetConsoleMode(foundConsole.output, foundConsole.outputMode);
    SetConsoleCP(foundConsole.inputCodePage);
    SetConsoleOutputCP(foundConsole.outputCodePage);
}

// Whether the console interprets a sequence rather than printing it: one
// that changes nothing (attributes off) must leave the cursor where it was.
bool interpretsSequences(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO before;
    CONSOLE_SCREEN_BUFFER_INFO after;
    if (!GetConsoleScreenBufferInfo(output, &before)) return false;
    const wchar_t probe[] = L"\x1b[0m";
    const DWORD size = sizeof probe / sizeof probe[0] - 1;
    if (!writeWide(output, probe, size)) return false;
    if (!GetConsoleScreenBufferInfo(output, &after)) return false;
    if (after.dwCursorPosition.X == before.dwCursorPosition.X &&
        after.dwCursorPosition.Y == before.dwCursorPosition.Y) {
        return true;
    }
    // Printed: blank what it printed and put the cursor back.
    DWORD blanked = 0;
    FillConsoleOutputCharacterW(output, L' ', size, before.dwCursorPosition, &blanked);
    SetConsoleCursorPosition(output, before.dwCursorPosition);
    return false;
}

}  // namespace

Win32ConsoleDevice::Win32ConsoleDevice()
    : input_(GetStdHandle(STD_INPUT_HANDLE)), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

Win32ConsoleDevice::~Win32ConsoleDevice() { release(); }

bool Win32ConsoleDevice::take() {
    FoundConsole console{};
    console.input = input_;
    console.output = output_;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleMode(input_, &console.inputMode) ||
        !GetConsoleMode(output_, &console.outputMode) ||
        !GetConsoleScreenBufferInfo(output_, &info) ||
        !GetConsoleCursorInfo(output_, &console.cursor)) {
        return false;
    }
    console.inputCodePage = GetConsoleCP();
    console.outputCodePage = GetConsoleOutputCP();
    console.attributes = info.wAttributes;
    console.top = info.srWindow.Top;
    console.left = info.srWindow.Left;

    // Keys as events, Ctrl+C among them; the user's quick-edit and insert
    // choices kept.
    const DWORD inputMode = (console.inputMode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)) |
                            ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;
    if (!SetConsoleMode(input_, inputMode)) return false;
    // Every row is placed and drawn whole, so nothing needs the console to
    // wrap at the window's edge: a cell written in the last column of the
    // last row must not scroll the window.
    const DWORD outputMode = ENABLE_PROCESSED_OUTPUT;
    if (SetConsoleMode(output_, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
        interpretsSequences(output_)) {
        sequences_ = true;
    } else if (!SetConsoleMode(output_, outputMode)) {
        SetConsoleMode(input_, console.inputMode);
        return false;
    }
    console.sequences = sequences_;
    foundConsole = console;
    InterlockedExchange(&restoreRow, 0);
    armConsoleRestore(restoreFoundConsole);
    takeCtrlCAsKey(true);
    taken_ = true;
    return true;
}

void Win32ConsoleDevice::setRestoreRow(int row) { InterlockedExchange(&restoreRow, row); }

void Win32ConsoleDevice::release() {
    if (!taken_) return;
    taken_ = false;
    takeCtrlCAsKey(false);
    restoreConsoleNow();
}

WindowsConsoleDevice::Wait Win32ConsoleDevice::wait(int timeoutMs) {
    const HANDLE handles[] = {input_, ctrlCKeyEvent()};
    const DWORD woken = WaitForMultipleObjects(
        2, handles, FALSE, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (woken == WAIT_TIMEOUT) return Wait::Timeout;
    if (woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1) return Wait::Input;
    return Wait::End;
}

bool Win32ConsoleDevice::read(std::vector<ConsoleInputEvent>& into) {
    if (takeCtrlCKey()) into.push_back(ConsoleInputEvent{ConsoleInputEvent::Kind::CtrlC});
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting)) return false;
    while (waiting > 0) {
        INPUT_RECORD records[64];
        DWORD got = 0;
        const DWORD asked = waiting < 64 ? waiting : 64;
        if (!ReadConsoleInputW(input_, records, asked, &got)) return false;
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == KEY_EVENT) {
                const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
                ConsoleInputEvent event;
                event.keyDown = key.bKeyDown != FALSE;
                event.virtualKey = key.wVirtualKeyCode;
                event.character = static_cast<char16_t>(key.uChar.UnicodeChar);
                event.controlState = key.dwControlKeyState;
                event.repeatCount = key.wRepeatCount;
                into.push_back(event);
            } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                into.push_back(ConsoleInputEvent{ConsoleInputEvent::Kind::Resized});
            }
        }
        waiting = got < waiting ? waiting - got : 0;
    }
    return true;
}

void Win32ConsoleDevice::discardInput() { FlushConsoleInputBuffer(input_); }

// Each write below, and each change of the window (win32_console_window.cpp),
// runs under the console's lock, and is dropped once the console is handed
// back (whileConsoleTaken): the control handler's restore can neither cut
// into one nor be followed by one, which would leave the cursor hidden.

bool Win32ConsoleDevice::writeSequences(const std::u16string& text) {
    return whileConsoleTaken([&] {
        return writeWide(output_, reinterpret_cast<const wchar_t*>(text.data()),
                         static_cast<DWORD>(text.size()));
    });
}

bool Win32ConsoleDevice::writeCells(int row, int column, int width,
                                    const std::vector<ConsoleCell>& cells) {
    if (cells.empty() || width <= 0) return true;
    std::vector<CHAR_INFO> block(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        block[i].Char.UnicodeChar = static_cast<wchar_t>(cells[i].character);
        block[i].Attributes = cells[i].attributes;
    }
    const auto columns = static_cast<SHORT>(width);
    const auto rows = static_cast<SHORT>(cells.size() / static_cast<std::size_t>(width));
    const auto top = static_cast<SHORT>(foundConsole.top + row - 1);
    const auto left = static_cast<SHORT>(foundConsole.left + column - 1);
    SMALL_RECT area{left, top, static_cast<SHORT>(left + columns - 1),
                    static_cast<SHORT>(top + rows - 1)};
    return whileConsoleTaken([&] {
        return WriteConsoleOutputW(output_, block.data(), COORD{columns, rows}, COORD{0, 0},
                                   &area) != FALSE;
    });
}

bool Win32ConsoleDevice::placeCursor(int row, int column, bool visible) {
    return whileConsoleTaken([&] {
        const COORD place{static_cast<SHORT>(foundConsole.left + column - 1),
                          static_cast<SHORT>(foundConsole.top + row - 1)};
        if (!SetConsoleCursorPosition(output_, place)) return false;
        if (cursorShown_ != (visible ? 1 : 0)) {
            CONSOLE_CURSOR_INFO cursor = foundConsole.cursor;
            cursor.bVisible = visible ? TRUE : FALSE;
            if (!SetConsoleCursorInfo(output_, &cursor)) return false;
            cursorShown_ = visible ? 1 : 0;
        }
        return true;
    });
}

bool Win32ConsoleDevice::clearWindow() {
    return whileConsoleTaken([&] {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(output_, &info)) return false;
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) *
                            static_cast<DWORD>(info.srWindow.Bottom - foundConsole.top + 1);
        const COORD start{0, foundConsole.top};
        DWORD done = 0;
        return FillConsoleOutputCharacterW(output_, L' ', cells, start, &done) &&
               FillConsoleOutputAttribute(output_, 7, cells, start, &done);
    });
}

void Win32ConsoleDevice::beep() {
    whileConsoleTaken([&] { return writeWide(output_, L"\a", 1); });
}

}  // namespace volmi
