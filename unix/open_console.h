#pragma once
#include <memory>

#include "platform/process_environment.h"
#include "platform/report_sink.h"
#include "platform/stream_device.h"
#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "unix/terminal_device.h"

namespace volmi {

// The two ways a Unix host can reach the user; the console chosen takes one
// and drops the other.
struct ConsoleDevices {
    std::unique_ptr<TerminalDevice> terminal;  // standard input and output as a terminal
    std::unique_ptr<StreamDevice> streams;     // the same as plain streams
};

// A screen console on the terminal when standard input and output are both terminals and
// TERM names a terminfo entry that can clear the screen and address the
// cursor; the stream console otherwise. On a terminal without such an entry,
// one line to `notices` says so, and the terminal's own echo shows the lines
// typed. The colour table must outlive the console. Install the signal
// handlers (unix/posix/posix_signals.h) first.
std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const ProcessEnvironment& environment, ConsoleDevices devices,
                                     ReportSink& notices);

}  // namespace volmi
