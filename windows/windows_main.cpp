// The program as a Windows console program: the one place where its parts
// are put together for this host.
#include <memory>
#include <new>

#include "app/run_conversation.h"
#include "platform/out_of_memory.h"
#include "presentation/colour_table.h"
#include "windows/open_console.h"
#include "windows/win32/win32_clock.h"
#include "windows/win32/win32_console_control.h"
#include "windows/win32/win32_console_device.h"
#include "windows/win32/win32_environment.h"
#include "windows/win32/win32_error_sink.h"
#include "windows/win32/win32_file_system.h"
#include "windows/win32/win32_stream.h"

int main(int argc, char** argv) {
    using namespace volmi;
    openMissingStandardHandles();
    installOutOfMemoryEnd();
    installConsoleControlHandler();
    Win32Environment environment;
    Win32ErrorSink reports;
    Win32Clock clock;
    Win32FileSystem fileSystem;
    int status = OutOfMemoryStatus;
    try {
        // The colours first: the console draws in them from its first screen.
        const ColourTable colours = colourTableFor(commandLine(argc, argv));
        // The console hands the console window back when it goes, after the run.
        const std::unique_ptr<Console> console = openConsole(
            colours, environment,
            WindowsConsoleDevices{std::make_unique<Win32ConsoleDevice>(),
                                  std::make_unique<Win32Stream>(), useCodePage437AtConsole},
            reports);
        status =
            runConversation({*console, clock, fileSystem, reports, environment.inputIsTerminal()});
    } catch (const std::bad_alloc&) {
        // Before the run (the console, the command line) or after it: the
        // console, if there was one, has handed the window back on its way.
        reports.reportLine("Out of memory");
    }
    // What is still armed (the code pages of a console met by plain streams).
    restoreConsoleNow();
    return status;
}
