// The fatal-error report of the browser edition: the same line as on
// standard error at the terminal, shown on the page's screen below the text.
#include "platform/fatal_report.h"

#include "platform/program_exit.h"
#include "web/web_console.h"

namespace volmi {

void reportFatalError(const ProgramExit& failure) {
    if (WebConsole* console = WebConsole::active()) console->writeLine(fatalErrorLine(failure));
}

}  // namespace volmi
