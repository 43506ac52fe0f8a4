#pragma once
#include <memory>

#include "console/colour_table.h"
#include "console/console.h"
#include "platform/process_environment.h"

namespace volmi {

// The terminal console when standard input and output are both terminals and
// TERM names a terminfo entry that can clear the screen and address the
// cursor; the stream console otherwise. On a terminal without such an entry,
// one line on standard error says so, and the terminal's own echo shows the
// lines typed. The colour table must outlive the console. Install the signal
// handlers (platform/signals.h) first.
std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const ProcessEnvironment& environment);

}  // namespace volmi
