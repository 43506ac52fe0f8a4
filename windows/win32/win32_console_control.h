#pragma once

namespace volmi {

// The console's control events, through SetConsoleCtrlHandler, and the
// restore of the console on every way out.
//
// - Ctrl+C: while the break is armed (a line read from plain streams), the
//   break; while the Windows console reads keys, the key Ctrl+C (a console
//   such as Wine's reports the key so even with processed input off); at
//   any other moment the run ends with status 130.
// - Ctrl+Break: the run ends with status 130.
// - Closing the window: the run ends with status 129, as a hang-up ends it
//   on Unix. (Logging off and shutting down would too, but the console
//   sends those events only to programs that have not loaded user32.dll,
//   and this one has: Windows ends it with the session.)
// The run ends by the armed restore and ExitProcess: every transcript line
// is with the system as soon as it is complete, and the file closes with
// the process. A crash (an unhandled exception) and abort() restore the
// console too.
void installConsoleControlHandler();

// The break while a line is read from plain streams. Arming forgets a break
// that came before. breakEvent is a Win32 event handle, set by the break.
void armConsoleBreak();
void disarmConsoleBreak();
bool consoleBreakRequested();
void* consoleBreakEvent();

// While the Windows console reads keys, Ctrl+C events are kept for it as a
// key: ctrlCKeyEvent (a Win32 event handle) is set while one waits, and
// takeCtrlCKey takes it.
void takeCtrlCAsKey(bool taken);
bool takeCtrlCKey();
void* ctrlCKeyEvent();

// The function that hands the console back, run once on the way out,
// whichever way it is, from the control handler's thread or the program's.
// It runs under the console's lock, which every write to the taken console
// holds too (whileConsoleTaken): a restore never runs in the middle of a
// write, no write follows it, and a second call (the way out of the other
// thread) returns only once the restore under way is done.
using ConsoleRestore = void (*)();
void armConsoleRestore(ConsoleRestore restore);
void restoreConsoleNow();

// Holds the console's lock while it lives (the same thread may take it
// again); handedBack tells whether the armed restore has run.
class ConsoleLock {
public:
    ConsoleLock();
    ~ConsoleLock();
    ConsoleLock(const ConsoleLock&) = delete;
    ConsoleLock& operator=(const ConsoleLock&) = delete;
    bool handedBack() const;
};

// Runs a write to the taken console under its lock; once the console is
// handed back the write is dropped, as done (true), since the way out is
// under way.
template <typename Write>
bool whileConsoleTaken(Write write) {
    const ConsoleLock lock;
    return lock.handedBack() || write();
}

// Restores the console and ends the process with the status.
[[noreturn]] void endProcessNow(unsigned status);

}  // namespace volmi
