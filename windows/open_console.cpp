/*
 * Chooses between the full Windows console and the stream console. Being at a terminal is not
 * enough for the first: when WindowsConsole::open gives null, control falls through to the stream
 * console.
 */
#include "windows/open_console.h"

#include "streams/display_encoding.h"
#include "streams/stream_console.h"
#include "windows/win32/win32_console_device.h"
#include "windows/win32/win32_stream.h"
#include "windows/windows_console.h"

namespace volmi {

std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const Win32Environment& environment) {
    const bool atConsole = environment.inputIsTerminal() && environment.outputIsTerminal();
    if (atConsole) {
        if (std::unique_ptr<WindowsConsole> console =
                WindowsConsole::open(colours, std::make_unique<Win32ConsoleDevice>())) {
            return console;
        }
    }
    useCodePage437AtConsole();
    // The last argument is false for redirected input, without asking whether it echoes.
    return std::make_unique<StreamConsole>(
        std::make_unique<Win32Stream>(), DisplayEncoder::codePage437(),
        environment.inputIsTerminal() && environment.inputEchoes());
}

}  // namespace volmi
