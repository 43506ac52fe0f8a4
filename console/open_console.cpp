#include "console/open_console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/display_encoding.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "console/terminfo.h"
#include "platform/posix_terminal.h"
#include "platform/write_all.h"

namespace volmi {
namespace {

// True when the terminal shows what is typed itself.
bool terminalEchoes(int fd) {
    termios mode{};
    return ::tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

// One line on standard error: why a terminal gets plain lines, not screens.
void reportPlainLines() {
    const char* name = std::getenv("TERM");
    std::string line = "volmi: ";
    if (name == nullptr || *name == '\0') {
        line += "TERM is not set";
    } else {
        line += "TERM=";
        for (const char* c = name; *c != '\0'; ++c) {
            // The name is shown, never obeyed: a control byte in it stays inert.
            const auto byte = static_cast<unsigned char>(*c);
            line += byte >= 0x20 && byte < 0x7F ? *c : '?';
        }
        line += ": no screen control known";
    }
    line += "; plain lines are used instead\n";
    writeAll(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

std::unique_ptr<Console> openConsole(const ColourTable& colours) {
    const bool utf8 = userLocaleIsUtf8();
    const bool onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    if (onTerminal) {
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
        reportPlainLines();
    }
    return std::make_unique<StreamConsole>(STDIN_FILENO, STDOUT_FILENO,
                                           utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes(),
                                           onTerminal && terminalEchoes(STDIN_FILENO));
}

}  // namespace volmi
