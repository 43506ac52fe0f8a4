#include <memory>

#include "app/run_conversation.h"
#include "console/colour_table.h"
#include "console/open_console.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/signals.h"
#include "platform/system_clock.h"

int main(int argc, char** argv) {
    using namespace volmi;
    installSignalHandlers();
    ColourTable colours;
    SystemClock clock;
    PosixFileSystem fileSystem;
    PosixEnvironment environment;
    // The console restores the terminal when it goes, after the run.
    std::unique_ptr<Console> console;
    const ConsoleOpener openOnColours = [&console,
                                         &environment](const ColourTable& filled) -> Console& {
        console = openConsole(filled, environment);
        return *console;
    };
    return runConversation({colours, openOnColours, clock, fileSystem, commandLine(argc, argv),
                            environment.inputIsTerminal()});
}
