#include "windows/win32/win32_environment.h"

#include <windows.h>

#include "windows/win32/win32_console_control.h"

namespace volmi {
namespace {

bool isConsole(DWORD which, DWORD* mode = nullptr) {
    DWORD found = 0;
    const bool console = GetConsoleMode(GetStdHandle(which), &found) != FALSE;
    if (mode) *mode = found;
    return console;
}

constexpr UINT Cp437 = 437;
UINT foundInputCodePage = 0;
UINT foundOutputCodePage = 0;

void restoreCodePages() {
    if (foundInputCodePage != 0) SetConsoleCP(foundInputCodePage);
    if (foundOutputCodePage != 0) SetConsoleOutputCP(foundOutputCodePage);
}

}  // namespace

bool Win32Environment::inputIsTerminal() const { return isConsole(STD_INPUT_HANDLE); }

bool Win32Environment::outputIsTerminal() const { return isConsole(STD_OUTPUT_HANDLE); }

bool Win32Environment::inputEchoes() const {
    DWORD mode = 0;
    return isConsole(STD_INPUT_HANDLE, &mode) && (mode & ENABLE_ECHO_INPUT) != 0;
}

void useCodePage437AtConsole() {
    if (isConsole(STD_INPUT_HANDLE)) foundInputCodePage = GetConsoleCP();
    if (isConsole(STD_OUTPUT_HANDLE)) foundOutputCodePage = GetConsoleOutputCP();
    if (foundInputCodePage == 0 && foundOutputCodePage == 0) return;
    armConsoleRestore(restoreCodePages);
    if (foundInputCodePage != 0) SetConsoleCP(Cp437);
    if (foundOutputCodePage != 0) SetConsoleOutputCP(Cp437);
}

void openMissingStandardHandles() {
    const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (const DWORD which : handles) {
        const HANDLE handle = GetStdHandle(which);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
        const HANDLE null =
            CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (null != INVALID_HANDLE_VALUE) SetStdHandle(which, null);
    }
}

}  // namespace volmi
