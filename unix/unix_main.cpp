// The program on a Unix system: the one place where its parts are put
// together for this host.
#include <memory>
#include <new>

#include "app/run_conversation.h"
#include "platform/out_of_memory.h"
#include "presentation/colour_table.h"
#include "unix/open_console.h"
#include "unix/posix/posix_clock.h"
#include "unix/posix/posix_environment.h"
#include "unix/posix/posix_error_sink.h"
#include "unix/posix/posix_file_system.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_standard_descriptors.h"
#include "unix/posix/posix_stream.h"
#include "unix/posix/posix_terminal.h"

int main(int argc, char** argv) {
    using namespace volmi;
    openClosedStandardDescriptors();
    installOutOfMemoryEnd();
    installSignalHandlers();
    PosixEnvironment environment;
    PosixErrorSink reports;
    PosixClock clock;
    PosixFileSystem fileSystem;
    try {
        // The colours first: the console draws in them from its first screen.
        const ColourTable colours = colourTableFor(commandLine(argc, argv));
        // The console restores the terminal when it goes, after the run.
        const std::unique_ptr<Console> console = openConsole(
            colours, environment,
            ConsoleDevices{std::make_unique<PosixTerminal>(), std::make_unique<PosixStream>()},
            reports);
        return runConversation(
            {*console, clock, fileSystem, reports, environment.inputIsTerminal()});
    } catch (const std::bad_alloc&) {
        // Before the run (the console, the command line) or after it: the
        // console, if there was one, has restored the terminal on its way.
        reports.reportLine("Out of memory");  // short enough to need no allocation
        return OutOfMemoryStatus;
    }
}
