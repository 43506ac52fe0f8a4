#pragma once
#include "platform/terminal_device.h"

namespace volmi {

// Job control and resizing while the terminal console holds the terminal:
// - SIGTSTP, SIGTTIN, SIGTTOU hand the terminal back (the restore armed in
//   platform/terminal_restore.h, kept armed) and stop the program by the
//   signal's default action; once continued, the program notes it;
// - SIGCONT and SIGWINCH are noted.
// Each note also puts a byte into a pipe whose read end a key wait watches,
// so that a wait wakes for it even when the signal came just before it.
//
// Returns the pipe's read end, or -1 when it cannot be made (nothing is then
// installed).
int startJobControl();
// Default dispositions again, the pipe closed.
void endJobControl();

// Takes the notes (and empties the pipe).
TerminalDevice::Events takeJobControlNotes();

// Stops the program now as the signal would (Ctrl+Z read as a key).
void stopLike(int signalNumber);

// Around writes to the terminal: a stop that arrives meanwhile waits for the
// write to end, so the restore bytes never land inside a control sequence.
void beginTerminalOutput();
void endTerminalOutput();

}  // namespace volmi
