#include "console/open_console.h"

#include <unistd.h>

#include "console/display_encoding.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "console/terminfo.h"

namespace volmi {

std::unique_ptr<Console> openConsole(const ColourTable& colours) {
    const bool utf8 = userLocaleIsUtf8();
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        if (std::unique_ptr<Terminfo> terminfo = Terminfo::load(STDOUT_FILENO)) {
            DisplayEncoder encoder =
                utf8 ? DisplayEncoder::utf8()
                     : DisplayEncoder::bytes(lineDrawingFrom(terminfo->string("acsc"), terminfo->string("smacs"),
                                                             terminfo->string("rmacs")));
            return std::make_unique<TerminalConsole>(colours, std::move(terminfo), STDIN_FILENO,
                                                     STDOUT_FILENO, std::move(encoder));
        }
    }
    return std::make_unique<StreamConsole>(STDIN_FILENO, STDOUT_FILENO,
                                           utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes());
}

}  // namespace volmi
