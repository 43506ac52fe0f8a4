#pragma once

namespace volmi {

struct ProgramExit;

// Writes the failure's message and where it happened, on one line, to
// standard error.
void reportFatalError(const ProgramExit& failure);

}  // namespace volmi
