// The Windows console device's window: its size and layout, whether the
// program has it to itself, sizing and titling it, and what else shares it.
// Each change runs under the console's lock, as the device's writes do.
#include <windows.h>

#include "windows/win32/console_window_class.h"
#include "windows/win32/win32_clipboard.h"
#include "windows/win32/win32_console_control.h"
#include "windows/win32/win32_console_device.h"
#include "windows/win32/win32_found_console.h"

namespace volmi {

ConsoleWindowSize Win32ConsoleDevice::size() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output_, &info)) return {25, 80};
    return {info.srWindow.Bottom - info.srWindow.Top + 1,
            info.srWindow.Right - info.srWindow.Left + 1};
}

namespace {

// Under Wine the console is the Unix terminal Wine was started in, which
// the program can neither size nor title, though it is alone on it as a
// double-clicked program is: Wine is known by the function its ntdll has.
bool runsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool Win32ConsoleDevice::ownsConsole() const {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1 && !runsUnderWine();
}

// A pseudo-console (Windows Terminal's, and every other ConPTY host's) has
// no window of its own: the one it gives is a stand-in, known by its class,
// not by being hidden (Windows Terminal shows its stand-in).
bool Win32ConsoleDevice::pseudoConsole() const {
    const HWND window = GetConsoleWindow();
    wchar_t name[64] = {};
    const int size = window ? GetClassNameW(window, name, 64) : 0;
    return !isConsoleHostWindowClass(
        std::u16string(reinterpret_cast<const char16_t*>(name), size > 0 ? size : 0));
}

std::optional<ConsoleWindowLayout> Win32ConsoleDevice::windowLayout() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
    return ConsoleWindowLayout{
        {info.dwSize.Y, info.dwSize.X},
        {info.srWindow.Top, info.srWindow.Left, info.srWindow.Bottom, info.srWindow.Right}};
}

bool Win32ConsoleDevice::setBufferSize(ConsoleWindowSize size) {
    return whileConsoleTaken([&] {
        return SetConsoleScreenBufferSize(output_, COORD{static_cast<SHORT>(size.columns),
                                                         static_cast<SHORT>(size.rows)}) != FALSE;
    });
}

bool Win32ConsoleDevice::setWindowArea(ConsoleArea area) {
    return whileConsoleTaken([&] {
        const SMALL_RECT window{static_cast<SHORT>(area.left), static_cast<SHORT>(area.top),
                                static_cast<SHORT>(area.right), static_cast<SHORT>(area.bottom)};
        if (!SetConsoleWindowInfo(output_, TRUE, &window)) return false;
        // The screen's row 1 is the window's top row.
        foundConsole.top = window.Top;
        foundConsole.left = window.Left;
        return true;
    });
}

void Win32ConsoleDevice::setTitle(const std::u16string& title) {
    whileConsoleTaken([&] {
        SetConsoleTitleW(reinterpret_cast<const wchar_t*>(title.c_str()));
        return true;
    });
}

std::u16string Win32ConsoleDevice::clipboardText() const { return volmi::clipboardText(); }

bool Win32ConsoleDevice::sharesScreenWithErrors() const {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != FALSE;
}

}  // namespace volmi
