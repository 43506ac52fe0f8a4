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
    // The first start-up step: the console is given the colour table only
    // once it holds its colours.
    ColourTable colours;
    initColourTable(colours, commandLine(argc, argv));
    SystemClock clock;
    PosixFileSystem fileSystem;
    int status = 0;
    {
        // The console restores the terminal when it goes.
        std::unique_ptr<Console> console = openConsole(colours);
        status = runConversation({*console, clock, fileSystem, isatty(STDIN_FILENO) == 1});
    }
    return status;
}
