// The whole program, with the Windows console and its sequences path built
// natively and drawing into the Unix terminal it is started in (a tmux
// pane) through PaneConsoleDevice: the Windows edition's screens, keys and
// ends, read back by the tests as a terminal shows them. The rest (the
// transcript's file, the clock, the report lines) is the Unix program's.
#include <memory>

#include "app/run_conversation.h"
#include "presentation/colour_table.h"
#include "presentation/screen_console.h"
#include "tests/windows/native/pane_console_device.h"
#include "unix/posix/posix_clock.h"
#include "unix/posix/posix_error_sink.h"
#include "unix/posix/posix_file_system.h"
#include "windows/windows_console.h"

int main(int argc, char** argv) {
    using namespace volmi;
    PosixErrorSink reports;
    PosixClock clock;
    PosixFileSystem fileSystem;
    const ColourTable colours = colourTableFor(commandLine(argc, argv));
    std::unique_ptr<WindowsConsole> window =
        WindowsConsole::open(std::make_unique<PaneConsoleDevice>());
    if (!window) {
        reports.reportLine("the pane's terminal could not be taken");
        return 2;
    }
    auto console = std::make_unique<ScreenConsole>(colours, std::move(window));
    const int status = runConversation({*console, clock, fileSystem, reports, true});
    console.reset();
    return status;
}
