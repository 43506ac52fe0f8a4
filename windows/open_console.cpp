#include "windows/open_console.h"

#include "presentation/screen_console.h"
#include "streams/display_encoding.h"
#include "streams/stream_console.h"
#include "windows/win32/win32_console_device.h"
#include "windows/win32/win32_stream.h"
#include "windows/windows_console.h"

namespace volmi {

std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const Win32Environment& environment, ReportSink& notices) {
    const bool atConsole = environment.inputIsTerminal() && environment.outputIsTerminal();
    if (atConsole) {
        if (std::unique_ptr<WindowsConsole> window =
                WindowsConsole::open(std::make_unique<Win32ConsoleDevice>())) {
            return std::make_unique<ScreenConsole>(colours, std::move(window));
        }
    }
    useCodePage437AtConsole();
    const bool inPty = environment.inputIsPty();
    if (inPty) {
        notices.reportLine(
            "volmi: this terminal gives Windows programs plain lines; for the screens, run "
            "volmi.exe in Windows Terminal, or as: winpty volmi.exe");
    }
    return std::make_unique<StreamConsole>(
        std::make_unique<Win32Stream>(), DisplayEncoder::codePage437(),
        inPty || (environment.inputIsTerminal() && environment.inputEchoes()));
}

}  // namespace volmi
