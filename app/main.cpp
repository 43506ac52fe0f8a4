// The program on a Unix system: the one place where its parts are put
// together for this host.
#include <memory>

#include "app/run_conversation.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/posix_stream.h"
#include "platform/posix_terminal.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_error_sink.h"
#include "platform/system_clock.h"
#include "presentation/colour_table.h"
#include "terminal/open_console.h"

int main(int argc, char** argv) {
    using namespace volmi;
    openClosedStandardDescriptors();
    installSignalHandlers();
    PosixEnvironment environment;
    StandardErrorSink reports;
    ColourTable colours;
    SystemClock clock;
    PosixFileSystem fileSystem;
    // The console restores the terminal when it goes, after the run.
    const std::unique_ptr<Console> console = openConsole(
        colours, environment,
        ConsoleDevices{std::make_unique<PosixTerminal>(), std::make_unique<PosixStream>()},
        reports);
    return runConversation({colours, *console, clock, fileSystem, reports, commandLine(argc, argv),
                            environment.inputIsTerminal()});
}
