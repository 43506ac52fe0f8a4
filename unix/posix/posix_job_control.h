#pragma once
#include "unix/terminal_device.h"

namespace volmi {

// Job control and resizing while the terminal console holds the terminal:
// - SIGTSTP, SIGTTIN, SIGTTOU (those not ignored when the program started:
//   those stay ignored) hand the terminal back (the restore armed in
//   unix/posix/posix_terminal_restore.h, kept armed) and stop the program by the
//   signal's default action; once continued, the program notes it;
// - SIGCONT and SIGWINCH are noted.
// Each note also puts a byte into a pipe whose read end a key wait watches,
// so that a wait wakes for it even when the signal came just before it.
//
// Returns the pipe's read end, or -1 when it cannot be made (nothing is then
// installed).
int startJobControl();
// The stop signals as they were found, SIGCONT and SIGWINCH by default
// again, the pipe closed.
void endJobControl();

// Takes the notes (and empties the pipe).
TerminalDevice::Events takeJobControlNotes();

// Ctrl+Z read as a key: hands the terminal back and stops the whole job (the
// process group: a shell script that started the program, `time`) by
// SIGTSTP, as the terminal's own suspend key would; returns true once
// continued. With SIGTSTP ignored since the start nothing stops: false at once.
bool suspendJob();

// Around writes to the terminal: a stop that arrives meanwhile (SIGTSTP,
// SIGTTIN, or SIGTTOU sent from outside) waits for the write to end, so the
// restore bytes never land inside a control sequence. The SIGTTOU by which
// the system refuses a write in the background stops the program at once.
void beginTerminalOutput();
void endTerminalOutput();

}  // namespace volmi
