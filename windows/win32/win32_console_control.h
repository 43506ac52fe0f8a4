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
// - Closing the window, logging off, shutting down: the run ends with status
//   129, as a hang-up ends it on Unix.
// The run ends by the armed restore and ExitProcess: every transcript line
// is with the system as soon as it is complete, and the file closes with
// the process. A crash (an unhandled exception) restores the console too.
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
// whichever way it is. It must be safe to run from the control handler's
// thread while the program's own thread is stopped anywhere.
using ConsoleRestore = void (*)();
void armConsoleRestore(ConsoleRestore restore);
void restoreConsoleNow();

// Restores the console and ends the process with the status.
[[noreturn]] void endProcessNow(unsigned status);

}  // namespace volmi
