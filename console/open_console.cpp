#include "console/open_console.h"

#include <unistd.h>

#include "console/display_encoding.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "console/terminfo.h"
#include "platform/posix_terminal.h"

namespace volmi {

std::unique_ptr<Console> openConsole(const ColourTable& colours) {
    const bool utf8 = userLocaleIsUtf8();
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        if (std::unique_ptr<Terminfo> terminfo = Terminfo::load(STDOUT_FILENO)) {
            const TerminalStrings strings = terminfo->strings();
            DisplayEncoder encoder =
                utf8 ? DisplayEncoder::utf8()
                     : DisplayEncoder::bytes(
                           lineDrawingFrom(strings.lineDrawing, strings.lineDrawingOn, strings.lineDrawingOff));
            // A terminal whose mode cannot be read or set is used as a stream.
            if (std::unique_ptr<TerminalConsole> console =
                    TerminalConsole::open(colours, std::move(terminfo),
                                          std::make_unique<PosixTerminal>(STDIN_FILENO, STDOUT_FILENO),
                                          std::move(encoder))) {
                return console;
            }
        }
    }
    return std::make_unique<StreamConsole>(STDIN_FILENO, STDOUT_FILENO,
                                           utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes());
}

}  // namespace volmi
