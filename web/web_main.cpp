// The program entry of the browser edition. The page calls volmi_run once per
// run, with its query string as the command line, and awaits its end.
#include <emscripten.h>

#include <memory>

#include "app/run_conversation.h"
#include "console/colour_table.h"
#include "web/browser_clock.h"
#include "web/page_file_system.h"
#include "web/web_console.h"

extern "C" EMSCRIPTEN_KEEPALIVE int volmi_run(const char* commandLine) {
    using namespace volmi;
    ColourTable colours;
    BrowserClock clock;
    PageFileSystem fileSystem;
    std::unique_ptr<WebConsole> console;
    const ConsoleOpener openOnColours = [&console](const ColourTable& filled) -> Console& {
        console = std::make_unique<WebConsole>(filled);
        return *console;
    };
    // The closing pause waits for a key, as at a terminal.
    const int status = runConversation({colours, openOnColours, clock, fileSystem, commandLine, true});
    if (console) console->flush();  // the last screen stays
    return status;
}
