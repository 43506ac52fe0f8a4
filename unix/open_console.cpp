#include "unix/open_console.h"

#include <cerrno>
#include <string>

#include "platform/error_messages.h"
#include "presentation/screen_console.h"
#include "streams/display_encoding.h"
#include "streams/stream_console.h"
#include "unix/terminal_console.h"
#include "unix/terminfo.h"

namespace volmi {
namespace {

// Why a terminal gets plain lines, not screens: TERM, or the terminal that
// could not be taken (takeError, its errno) although TERM was fine.
std::string plainLinesNotice(const std::string& terminalType, int takeError) {
    std::string line = "volmi: ";
    if (takeError != 0) {
        line += "the terminal could not be set up (";
        line += takeError == ENOMEM ? "Out of memory" : fileErrorMessage(takeError);
        line += ")";
    } else if (terminalType.empty()) {
        line += "TERM is not set";
    } else {
        line += "TERM=";
        for (const char c : terminalType) {
            // The name is shown, never obeyed: a control byte in it stays inert.
            const auto byte = static_cast<unsigned char>(c);
            line += byte >= 0x20 && byte < 0x7F ? c : '?';
        }
        line += ": no screen control known";
    }
    line += "; plain lines are used instead";
    return line;
}

}  // namespace

std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const ProcessEnvironment& environment, ConsoleDevices devices,
                                     ReportSink& notices) {
    const bool utf8 = environment.localeIsUtf8();
    const bool onTerminal = environment.inputIsTerminal() && environment.outputIsTerminal();
    if (onTerminal) {
        const std::string terminalType = environment.terminalType();
        int takeError = 0;
        if (std::unique_ptr<Terminfo> terminfo = Terminfo::load(terminalType)) {
            const TerminalStrings strings = terminfo->strings();
            DisplayEncoder encoder =
                utf8 ? DisplayEncoder::utf8()
                     : DisplayEncoder::bytes(lineDrawingFrom(
                           strings.lineDrawing, strings.lineDrawingOn, strings.lineDrawingOff));
            // A terminal whose mode cannot be read or set is used as a stream.
            if (std::unique_ptr<TerminalConsole> terminal =
                    TerminalConsole::open(std::move(terminfo), std::move(devices.terminal),
                                          std::move(encoder), &takeError)) {
                return std::make_unique<ScreenConsole>(colours, std::move(terminal));
            }
        }
        notices.reportLine(plainLinesNotice(terminalType, takeError));
    }
    return std::make_unique<StreamConsole>(std::move(devices.streams),
                                           utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes(),
                                           onTerminal && environment.inputEchoes());
}

}  // namespace volmi
