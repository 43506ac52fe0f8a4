#include <unistd.h>

#include <memory>

#include "app/run_conversation.h"
#include "console/colour_table.h"
#include "console/open_console.h"
#include "platform/signals.h"
#include "platform/system_clock.h"
#include "transcript/file_system.h"

int main(int argc, char** argv) {
    using namespace volmi;
    installSignalHandlers();
    ColourTable colours;
    SystemClock clock;
    PosixFileSystem fileSystem;
    // The console restores the terminal when it goes, after the run.
    std::unique_ptr<Console> console;
    const ConsoleOpener openOnColours = [&console](const ColourTable& filled) -> Console& {
        console = openConsole(filled);
        return *console;
    };
    return runConversation(
        {colours, openOnColours, clock, fileSystem, commandLine(argc, argv), isatty(STDIN_FILENO) == 1});
}
