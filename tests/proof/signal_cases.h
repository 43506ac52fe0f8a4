#pragma once

namespace proof {

// Each case runs in child processes and returns 0 when it holds, after a
// line that says so; otherwise a line that says what failed and 1.

// The restore on the ways out that no script can time
// (restore_cases.cpp).
int stackOverflow();
int runtimeOutOfMemory();
int stoppedTerminal(const char* volmi);

// Stops and a resize at the moments no script can time
// (stop_and_resize_cases.cpp).
int outsideStopInWrite();
int backgroundWrite();
int wakeUpOutsideTheWait();

}  // namespace proof
