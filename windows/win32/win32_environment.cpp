/*
 * Finds out what the standard handles are connected to (a console, a Cygwin or MSYS2 pty, or
 * something else) and prepares them for a run on plain streams. The queries ask Windows afresh at
 * each call; only the code pages found are kept, in static storage, because the armed restore
 * takes no arguments.
 */
#include "windows/win32/win32_environment.h"

#include <windows.h>

#include <cwchar>

#include "windows/win32/win32_console_control.h"

namespace volmi {
namespace {

bool isConsole(DWORD which, DWORD* mode = nullptr) {
    DWORD found = 0;
    const bool console = GetConsoleMode(GetStdHandle(which), &found) != FALSE;
    if (mode) *mode = found;
    return console;
}

bool isConsoleOutput(DWORD which) { return isConsoleOutputHandle(GetStdHandle(which)); }

constexpr UINT Cp437 = 437;
// Zero means that side is no console or its page could not be read; such a side is neither changed
// nor restored.
UINT foundInputCodePage = 0;
UINT foundOutputCodePage = 0;

void restoreCodePages() {
    if (foundInputCodePage != 0) SetConsoleCP(foundInputCodePage);
    if (foundOutputCodePage != 0) SetConsoleOutputCP(foundOutputCodePage);
}

}  // namespace

bool isConsoleOutputHandle(void* handle) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return true;
    // GetConsoleMode needs read access, which cmd's CON (volmi.exe > CON)
    // does not give; a console's fill of no cells needs only write access,
    // and fails on every other character device (NUL, a serial port).
    if (GetFileType(handle) != FILE_TYPE_CHAR) return false;
    DWORD filled = 0;
    return FillConsoleOutputCharacterW(handle, L' ', 0, COORD{0, 0}, &filled) != FALSE;
}

bool Win32Environment::inputIsTerminal() const { return isConsole(STD_INPUT_HANDLE); }

bool Win32Environment::outputIsTerminal() const { return isConsoleOutput(STD_OUTPUT_HANDLE); }

bool Win32Environment::inputEchoes() const {
    DWORD mode = 0;
    return isConsole(STD_INPUT_HANDLE, &mode) && (mode & ENABLE_ECHO_INPUT) != 0;
}

// Example: \msys-12ab-pty3-from-master leaves 12ab-pty3-from-master in rest, so key is 4, number
// is 9 and the end is -from-master. With neither prefix, rest stays empty and the name is refused.
bool isPtyPipeName(const std::wstring& name) {
    std::wstring rest;
    for (const wchar_t* prefix : {L"\\msys-", L"\\cygwin-"}) {
        if (name.compare(0, std::wcslen(prefix), prefix) == 0)
            rest = name.substr(std::wcslen(prefix));
    }
    // The installation's hexadecimal key, then the pty and its number.
    const std::size_t key = rest.find_first_not_of(L"0123456789abcdefABCDEF");
    if (rest.empty() || key == 0 || key == std::wstring::npos) return false;
    if (rest.compare(key, 4, L"-pty") != 0) return false;
    const std::size_t number = rest.find_first_not_of(L"0123456789", key + 4);
    // The first test refuses a pty without digits, the second a name that stops after them, for
    // which substr would throw.
    if (number == key + 4 || number == std::wstring::npos) return false;
    const std::wstring end = rest.substr(number);
    return end == L"-from-master" || end == L"-to-master";
}

bool Win32Environment::inputIsPty() const {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (GetFileType(input) != FILE_TYPE_PIPE) return false;
    // A FILE_NAME_INFO and room for the longest name a pipe has.
    alignas(
        FILE_NAME_INFO) unsigned char buffer[sizeof(FILE_NAME_INFO) + MAX_PATH * sizeof(wchar_t)];
    auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer);
    if (!GetFileInformationByHandleEx(input, FileNameInfo, info, sizeof buffer)) return false;
    // FileNameLength counts bytes and the name has no closing NUL, so the length must be given in
    // characters.
    return isPtyPipeName(std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t)));
}

void useCodePage437AtConsole() {
    if (isConsole(STD_INPUT_HANDLE)) foundInputCodePage = GetConsoleCP();
    if (isConsoleOutput(STD_OUTPUT_HANDLE)) foundOutputCodePage = GetConsoleOutputCP();
    if (foundInputCodePage == 0 && foundOutputCodePage == 0) return;
    // Armed after both pages are known and before either changes, so that an exit between the two
    // calls still puts back the pages found.
    armConsoleRestore(restoreCodePages);
    if (foundInputCodePage != 0) SetConsoleCP(Cp437);
    if (foundOutputCodePage != 0) SetConsoleOutputCP(Cp437);
}

void openMissingStandardHandles() {
    const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    for (const DWORD which : handles) {
        const HANDLE handle = GetStdHandle(which);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
        // Opened for reading and writing, so the same call serves input and output; the handle
        // stays open as the standard one. If the open fails, the slot is left as it was.
        const HANDLE null =
            CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (null != INVALID_HANDLE_VALUE) SetStdHandle(which, null);
    }
}

}  // namespace volmi
