/*
 * Chooses between the full-screen console and plain streams: the screens need a console on both
 * sides and a successful open, and every other case falls through to the stream console.
 */
#include "windows/open_console.h"

#include "presentation/screen_console.h"
#include "streams/display_encoding.h"
#include "streams/stream_console.h"
#include "windows/windows_console.h"

namespace volmi {

std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const WindowsEnvironment& environment,
                                     WindowsConsoleDevices devices, ReportSink& notices) {
    const bool atConsole = environment.inputIsTerminal() && environment.outputIsTerminal();
    if (atConsole) {
        if (std::unique_ptr<WindowsConsole> window =
                WindowsConsole::open(std::move(devices.console))) {
            return std::make_unique<ScreenConsole>(colours, std::move(window));
        }
    }
    // Left until the screens are ruled out, since only one restore function can be armed at a
    // time.
    if (devices.useCodePage437) devices.useCodePage437();
    const bool inPty = environment.inputIsPty();
    if (inPty) {
        notices.reportLine(
            "volmi: this terminal gives Windows programs plain lines; for the screens, run "
            "volmi.exe in Windows Terminal, or as: winpty volmi.exe");
    }
    // The flag is true where the terminal already shows what is typed; input from a file or
    // ordinary pipe gives false.
    return std::make_unique<StreamConsole>(
        std::move(devices.streams), DisplayEncoder::codePage437(),
        inPty || (environment.inputIsTerminal() && environment.inputEchoes()));
}

}  // namespace volmi
