// The Win32 console's own calls that a test can reach under Wine: the
// clipboard's text, and which handles are a console's output.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "windows/win32/win32_clipboard.h"
#include "windows/win32/win32_environment.h"

namespace volmi {
namespace {

bool putOnClipboard(const std::u16string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    const bool put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    return put;
}

TEST(Win32ClipboardTest, ReadsTheTextBack) {
    if (!putOnClipboard(u"caf\u00e9\r\nline two")) GTEST_SKIP() << "no clipboard to write to";
    EXPECT_EQ(clipboardText(), u"caf\u00e9\r\nline two");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(clipboardText(), u"");
}

// cmd opens CON for "volmi.exe > CON" for writing alone: still the console.
TEST(Win32EnvironmentTest, AConsoleOpenedForWritingAloneIsTheConsole) {
    // Under ctest the output goes to files, and Wine gives a console that
    // answers no call: windows.at_console runs this at Wine's console in tmux.
    const HANDLE probe = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD probeMode = 0;
    const bool atConsole = probe != INVALID_HANDLE_VALUE && GetConsoleMode(probe, &probeMode);
    if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
    if (!atConsole) GTEST_SKIP() << "not at a console";
    struct Case {
        const wchar_t* name;
        DWORD access;
        bool console;
    };
    for (const Case& c : {Case{L"CONOUT$", GENERIC_READ | GENERIC_WRITE, true},
                          Case{L"CONOUT$", GENERIC_WRITE, true}, Case{L"NUL", GENERIC_WRITE, false},
                          Case{L"NUL", GENERIC_READ | GENERIC_WRITE, false}}) {
        const HANDLE handle = CreateFileW(c.name, c.access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD mode = 0;
        const bool modeRead = GetConsoleMode(handle, &mode) != FALSE;
        EXPECT_EQ(isConsoleOutputHandle(handle), c.console)
            << std::string(c.name, c.name + wcslen(c.name)) << " access " << c.access
            << (modeRead ? ", its mode read" : ", its mode not read");
        CloseHandle(handle);
    }
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
    EXPECT_FALSE(isConsoleOutputHandle(write));
    CloseHandle(read);
    CloseHandle(write);
}

}  // namespace
}  // namespace volmi
