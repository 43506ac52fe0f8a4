#pragma once

namespace volmi {

// Sets the program's signal mask (nothing blocked, whatever was inherited)
// and installs its signal dispositions:
// - SIGTERM, SIGHUP: restore the terminal (unix/posix/posix_terminal_restore.h),
//   then _exit(128 + signal number);
// - SIGINT: while the break is armed, only note it (a blocking wait then
//   returns with EINTR and the reader reports the break); at any other moment
//   restore the terminal and _exit(130);
// - every other signal whose default action ends the process: SIGQUIT,
//   SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF and, where the
//   system has them, SIGIO, SIGPWR, SIGSTKFLT and the real-time signals:
//   restore the terminal, then end by the same signal with its default
//   action (the status 128 + signal number, a core where cores are kept for
//   those that write one);
// - the faults (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP):
//   the same;
// - SIGPIPE, SIGXFSZ: ignored, so that a closed output or a file-size limit
//   shows as a failed write instead of killing the program.
// A signal that was ignored when the program started stays ignored (nohup,
// a background job of a non-interactive shell); a fault ignored so is
// ignored when another process sends it, and still ends the run when the
// system raises it.
// Handlers are installed without SA_RESTART, so blocking calls return EINTR,
// and run on an alternate signal stack of their own, so that a stack
// overflow still restores the terminal.
void installSignalHandlers();

// The break while a line is read from a stream. armBreak clears the flag.
void armBreak();
void disarmBreak();
bool breakRequested();

}  // namespace volmi
