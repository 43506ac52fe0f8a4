// The program entry of the browser edition. The page calls volmi_run once per
// run, with its query string as the command line, and awaits its end.
#include <emscripten.h>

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
    WebConsole console(colours);
    // The closing pause waits for a key, as at a terminal.
    const int status = runConversation({console, colours, clock, fileSystem, commandLine, true});
    console.flush();  // the last screen stays
    return status;
}
