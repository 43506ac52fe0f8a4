/*
 * Picks the console by a chain of early exits: both standard streams must be terminals, the
 * terminfo entry must load and the terminal console must open, and the first step that fails leads
 * to the stream console built at the end. The locale alone decides between UTF-8 and byte output,
 * for either console.
 */
#include "console/open_console.h"

#include <unistd.h>

#include <string>

#include "console/display_encoding.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "console/terminfo.h"
#include "platform/posix_stream.h"
#include "platform/posix_terminal.h"
#include "platform/write_all.h"

namespace volmi {
namespace {

// One line on standard error: why a terminal gets plain lines, not screens.
void reportPlainLines(const std::string& terminalType) {
    std::string line = "volmi: ";
    if (terminalType.empty()) {
        line += "TERM is not set";
    } else {
        line += "TERM=";
        for (const char c : terminalType) {
            // The name is shown, never obeyed: a control byte in it stays inert.
            const auto byte = static_cast<unsigned char>(c);
            // Bytes of 0x80 and above become '?' too, so one UTF-8 character of three bytes shows
            // as three question marks.
            line += byte >= 0x20 && byte < 0x7F ? c : '?';
        }
        line += ": no screen control known";
    }
    line += "; plain lines are used instead\n";
    // Sent straight to the descriptor before the stream console exists, so it precedes that
    // console's first output.
    writeAll(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const ProcessEnvironment& environment) {
    const bool utf8 = environment.localeIsUtf8();
    const bool onTerminal = environment.inputIsTerminal() && environment.outputIsTerminal();
    if (onTerminal) {
        const std::string terminalType = environment.terminalType();
        if (std::unique_ptr<Terminfo> terminfo = Terminfo::load(terminalType, STDOUT_FILENO)) {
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
        reportPlainLines(terminalType);
    }
    // The echo is asked about only on a terminal. With a pipe at either end the flag is false, and
    // the stream console writes out each line it reads.
    return std::make_unique<StreamConsole>(
        std::make_unique<PosixStream>(STDIN_FILENO, STDOUT_FILENO),
        utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes(),
        onTerminal && environment.inputEchoes());
}

}  // namespace volmi
