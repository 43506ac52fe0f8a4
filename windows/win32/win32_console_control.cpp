#include "windows/win32/win32_console_control.h"

#include <windows.h>

#include <csignal>

namespace volmi {
namespace {

// The status of a run ended by Ctrl+C outside a line, or Ctrl+Break, and of
// one whose window closed: as SIGINT and SIGHUP give on Unix.
constexpr unsigned BreakStatus = 130;
constexpr unsigned HangUpStatus = 129;

// Manual-reset events, made once at start, before any handler runs.
HANDLE breakEvent = nullptr;
HANDLE ctrlCEvent = nullptr;
volatile LONG breakArmed = 0;
volatile LONG ctrlCAsKey = 0;

// The console's lock, made before main runs and never deleted: a handler
// may still take it as the process ends.
struct LockSection {
    CRITICAL_SECTION section;
    LockSection() { InitializeCriticalSection(&section); }
};
LockSection consoleLock;

ConsoleRestore armedRestore = nullptr;
volatile LONG restoreDone = 0;

BOOL WINAPI onControlEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            // Exchanging 0 for 0 changes nothing and serves as an atomic read. The break is tested
            // first, so it wins when both flags are set.
            if (InterlockedCompareExchange(&breakArmed, 0, 0) != 0) {
                SetEvent(breakEvent);
                return TRUE;
            }
            if (InterlockedCompareExchange(&ctrlCAsKey, 0, 0) != 0) {
                SetEvent(ctrlCEvent);
                return TRUE;
            }
            // This does not return, so control never falls into the next case.
            endProcessNow(BreakStatus);
        case CTRL_BREAK_EVENT: endProcessNow(BreakStatus);
        case CTRL_CLOSE_EVENT:
        // Sent only to a program that has not loaded user32.dll.
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: endProcessNow(HangUpStatus);
        default: return FALSE;
    }
}

LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
    restoreConsoleNow();
    // Lets Windows go on to handle the crash as usual once the console is restored.
    return EXCEPTION_CONTINUE_SEARCH;
}

// abort() raises SIGABRT, then ends the process with status 3, past the
// crash filter; the handler returns for it to go on.
void onAbort(int) { restoreConsoleNow(); }

}  // namespace

void installConsoleControlHandler() {
    breakEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ctrlCEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onControlEvent, TRUE);
    SetUnhandledExceptionFilter(onCrash);
    std::signal(SIGABRT, onAbort);
}

void armConsoleBreak() {
    // An old break is cleared before the flag goes up; in the other order, a Ctrl+C arriving
    // between the two steps would be lost.
    ResetEvent(breakEvent);
    InterlockedExchange(&breakArmed, 1);
}

void disarmConsoleBreak() { InterlockedExchange(&breakArmed, 0); }

bool consoleBreakRequested() { return WaitForSingleObject(breakEvent, 0) == WAIT_OBJECT_0; }

void* consoleBreakEvent() { return breakEvent; }

void takeCtrlCAsKey(bool taken) {
    InterlockedExchange(&ctrlCAsKey, taken ? 1 : 0);
    if (!taken) ResetEvent(ctrlCEvent);
}

bool takeCtrlCKey() {
    if (WaitForSingleObject(ctrlCEvent, 0) != WAIT_OBJECT_0) return false;
    ResetEvent(ctrlCEvent);
    return true;
}

void* ctrlCKeyEvent() { return ctrlCEvent; }

void armConsoleRestore(ConsoleRestore restore) {
    const ConsoleLock lock;
    armedRestore = restore;
    InterlockedExchange(&restoreDone, 0);
}

void restoreConsoleNow() {
    const ConsoleLock lock;
    if (InterlockedExchange(&restoreDone, 1) != 0) return;
    if (armedRestore) armedRestore();
}

ConsoleLock::ConsoleLock() { EnterCriticalSection(&consoleLock.section); }

ConsoleLock::~ConsoleLock() { LeaveCriticalSection(&consoleLock.section); }

bool ConsoleLock::handedBack() const { return InterlockedCompareExchange(&restoreDone, 0, 0) != 0; }

void endProcessNow(unsigned status) {
    restoreConsoleNow();
    ExitProcess(status);
}

}  // namespace volmi
