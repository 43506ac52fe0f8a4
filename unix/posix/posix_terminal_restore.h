#pragma once
#include <termios.h>

#include <string>

#include "unix/terminal_device.h"

namespace volmi {

// What it takes to hand the terminal back: the termios mode saved at start
// and the bytes that undo the console's output modes. Held in storage made
// at arming, so that a signal handler can restore the terminal with write(2)
// and tcsetattr(3) alone, allocating nothing.
//
// The restore bytes are the common part (attributes off, cursor visible,
// keypad transmit off, ...) followed by the cursor placement chosen by the
// row of the last text: rowPlacement[row] for row 0 (no text) to 25.

struct TerminalRestorePlan {
    int outputFd;    // where the restore bytes go
    int terminalFd;  // whose termios mode is set back
    termios savedMode;
    std::string commonBytes;
    std::string rowPlacement[RestoreRowCount];
};

// Copies the plan into storage of its own (of any length: allocated here,
// never in a handler) and arms the restore. Returns false when there is no
// memory for it, the restore armed before (if any) staying in force.
bool armTerminalRestore(const TerminalRestorePlan& plan);

// The row (1-25, 0 for none) of the last text on the screen. Async-signal-safe.
void setRestoreRow(int row);

// Writes the restore bytes and sets the saved mode, once; later calls and
// calls while nothing is armed do nothing. Async-signal-safe.
void restoreTerminalNow();

// The same for a stop: the terminal is handed back but the restore stays
// armed for the way out. Does nothing while nothing is armed.
// Async-signal-safe.
void suspendTerminalNow();

}  // namespace volmi
