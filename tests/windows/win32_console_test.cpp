// The Win32 console's own calls that a test can reach under Wine: the
// restore on every way out against the program's writes, the clipboard's
// text, and which handles are a console's output.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "platform/out_of_memory.h"
#include "tests/windows/fake_console_device.h"
#include "windows/win32/console_window_class.h"
#include "windows/win32/win32_clipboard.h"
#include "windows/win32/win32_console_control.h"
#include "windows/win32/win32_environment.h"

namespace volmi {
namespace {

// The restore the tests arm: the console's own hand-back, written into a
// fake console as Win32ConsoleDevice's is written into the real one.
FakeConsoleDevice* restoredConsole = nullptr;
const std::u16string HandBack = u"\x1b[0m\x1b[?25h\x1b[3;1H\r\n";
void restoreIntoFake() { restoredConsole->writeSequences(HandBack); }

// A screen drawn as the program draws one: the cursor hidden while it goes.
const std::u16string Draw = u"\x1b[?25l\x1b[1;1HHELLO\x1b[2;1H\x1b[?25l";

// The control handler's restore (Ctrl+Break, the window closed) comes on a
// thread of its own while the program draws on: never in the middle of a
// draw, and no draw after it, whatever the moment.
TEST(Win32ConsoleRestoreTest, NoDrawCutsIntoTheRestoreOrFollowsIt) {
    for (int round = 0; round < 20; ++round) {
        const auto state = std::make_shared<FakeConsoleDevice::State>();
        FakeConsoleDevice console(state);
        restoredConsole = &console;
        armConsoleRestore(restoreIntoFake);
        std::atomic<int> draws{0};
        std::atomic<bool> stop{false};
        std::thread program([&] {
            while (!stop) {
                whileConsoleTaken([&] { return console.writeSequences(Draw); });
                ++draws;
            }
        });
        while (draws < 10 + round) std::this_thread::yield();
        std::thread handler(restoreConsoleNow);
        handler.join();
        const int drawsAtRestore = draws;
        while (draws < drawsAtRestore + 10) std::this_thread::yield();
        stop = true;
        program.join();

        const std::u16string& written = state->sequencesWritten;
        ASSERT_GE(written.size(), HandBack.size());
        EXPECT_EQ(written.substr(written.size() - HandBack.size()), HandBack) << "round " << round;
        EXPECT_EQ(written.find(HandBack), written.size() - HandBack.size()) << "round " << round;
        EXPECT_EQ((written.size() - HandBack.size()) % Draw.size(), 0u) << "a draw was cut";
    }
    armConsoleRestore(nullptr);
}

// The program's own way out while the handler's restore is under way waits
// for it: the process never ends with the console half restored.
HANDLE restoreStarted = nullptr;
HANDLE restoreMayEnd = nullptr;
std::atomic<bool> restoreEnded{false};
void slowRestore() {
    SetEvent(restoreStarted);
    WaitForSingleObject(restoreMayEnd, INFINITE);
    restoreEnded = true;
}

TEST(Win32ConsoleRestoreTest, TheWayOutWaitsForARestoreUnderWay) {
    restoreStarted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    restoreMayEnd = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    armConsoleRestore(slowRestore);
    std::thread handler(restoreConsoleNow);
    ASSERT_EQ(WaitForSingleObject(restoreStarted, 60000), WAIT_OBJECT_0);
    std::thread release([] {
        // Not a wait for a state: the way out gets a head start, and with or
        // without it the restore must be done by the time the way out returns.
        Sleep(50);
        SetEvent(restoreMayEnd);
    });
    restoreConsoleNow();
    EXPECT_TRUE(restoreEnded);
    handler.join();
    release.join();
    armConsoleRestore(nullptr);
    CloseHandle(restoreStarted);
    CloseHandle(restoreMayEnd);
}

// std::terminate with an exception goes on to msvcrt's abort, which ends
// the process past the crash filter; abort() alone does too. The console
// is restored first either way.
void writeRestored() {
    static const char line[] = "console restored\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, sizeof line - 1, &written, nullptr);
}

[[noreturn]] void throwPastNoexcept() noexcept(false) { throw std::runtime_error("unexpected"); }

TEST(Win32ConsoleRestoreDeathTest, TerminateAndAbortRestoreTheConsole) {
    EXPECT_EXIT(
        {
            installOutOfMemoryEnd();
            installConsoleControlHandler();
            armConsoleRestore(writeRestored);
            try {
                throwPastNoexcept();
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(3), "console restored");
    EXPECT_EXIT(
        {
            installConsoleControlHandler();
            armConsoleRestore(writeRestored);
            std::abort();
        },
        ::testing::ExitedWithCode(3), "console restored");
}

// The window is fitted to the screen only where it is the console host's
// own: never Windows Terminal's stand-in, which it shows, nor no window.
TEST(Win32ConsoleWindowTest, OnlyTheConsoleHostsOwnWindowIsSized) {
    EXPECT_TRUE(isConsoleHostWindowClass(u"ConsoleWindowClass"));
    for (const char16_t* name : {u"PseudoConsoleWindow", u"", u"mintty"}) {
        EXPECT_FALSE(isConsoleHostWindowClass(name)) << std::u16string(name).size();
    }
}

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
    // answers no call: windows.at_console.con_handle runs this at Wine's
    // console in tmux.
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
