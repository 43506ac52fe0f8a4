// The program in a browser page: the one place where its parts are put
// together for this host. The page calls volmi_run once per run, with its
// query string as the command line, and awaits its end.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/run_conversation.h"
#include "presentation/colour_table.h"
#include "presentation/console_report_sink.h"
#include "presentation/key.h"
#include "presentation/screen_console.h"
#include "web/browser_clock.h"
#include "web/page_file_system.h"
#include "web/web_console.h"

extern "C" EMSCRIPTEN_KEEPALIVE int volmi_run(const char* commandLine) {
    using namespace volmi;
    // The colours first: the console draws in them from its first screen.
    const ColourTable colours = colourTableFor(commandLine);
    ScreenConsole console(colours, std::make_unique<WebConsole>());
    // The page has no standard error: a report shows on the screen.
    ConsoleReportSink reports(console);
    BrowserClock clock;
    PageFileSystem fileSystem;
    // The closing pause waits for a key, as at a terminal.
    const int status = runConversation({console, clock, fileSystem, reports, true});
    console.draw();  // the last screen stays
    return status;
}

// The keys without a character, "name=code" apart by blanks, for the page to
// map its key events with: the one table of them, not a copy.
extern "C" EMSCRIPTEN_KEEPALIVE const char* volmi_scan_codes() {
    static const std::string table = [] {
        std::string text;
        for (const volmi::NamedScanCode& key : volmi::NamedScanCodes) {
            if (!text.empty()) text += ' ';
            text += std::string(key.name) + '=' + std::to_string(key.code);
        }
        return text;
    }();
    return table.c_str();
}
