// Draws a known screen with every console operation, then reads keys and
// lines, and writes what it read to a result file, one line per event, so
// that a test outside (tmux, a pipe) can check both screen and input.
//
//   console_driver RESULT_FILE [COMMAND LINE...]
//
// Screen: rows 1-5 "slot NN " and the six box characters (columns 9-14) in
// slots 9, 10, 12, 13, 14; row 6 is 80 '-' in slot 14 that wrap, "WRAP" on
// row 7; row 8 "keys:". Keys are read with waitKey until 'q'. Then at row 10
// "line:" in slot 10, lines are read until an empty one; then one more key.
// Result lines: "key HEX", "line HEX", "done", "break", "eof"
// (HEX: the bytes in lower-case hex, nothing for none).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/program_exit.h"
#include "presentation/colour_table.h"
#include "unix/open_console.h"
#include "unix/posix/posix_environment.h"
#include "unix/posix/posix_error_sink.h"
#include "unix/posix/posix_signals.h"
#include "unix/posix/posix_stream.h"
#include "unix/posix/posix_terminal.h"

namespace {

int resultFd = -1;

void record(const std::string& what, const volmi::Text& bytes = {}) {
    std::string line = what;
    if (what != "done" && what != "break" && what != "eof") {
        line += ' ';
        for (char c : bytes) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            line += hex;
        }
    }
    line += '\n';
    if (::write(resultFd, line.data(), line.size()) < 0) std::perror("result file");
}

void drawScreen(volmi::Console& console) {
    console.clearScreen();
    console.moveCursor(1, 1, false);
    for (int slot : {9, 10, 12, 13, 14}) {
        console.setColour(slot);
        console.writeText(std::string("slot ") + (slot < 10 ? "0" : "") + std::to_string(slot) +
                          " ");
        console.writeLine("\xC9\xCD\xBB\xBA\xC8\xBC");
    }
    console.setColour(14);
    console.writeText(std::string(80, '-'));
    console.writeLine("WRAP");
    console.writeLine("keys:");
}

void readInput(volmi::Console& console) {
    for (;;) {
        const volmi::Text key = console.waitKey();
        record("key", key);
        if (key == "q") break;
    }
    console.moveCursor(10, 1, false);
    console.setColour(10);
    console.writeLine("line:");
    for (;;) {
        const volmi::Text line = console.readLine();
        record("line", line);
        if (line.empty()) break;
    }
    record("key", console.waitKey());
    console.writeLine("DONE");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESULT_FILE [COMMAND LINE...]\n", argv[0]);
        return 2;
    }
    resultFd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (resultFd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    volmi::installSignalHandlers();
    volmi::ColourTable colours;
    volmi::initColourTable(colours, volmi::commandLine(argc - 1, argv + 1));
    int status = 0;
    {
        volmi::PosixErrorSink notices;
        std::unique_ptr<volmi::Console> console =
            volmi::openConsole(colours, volmi::PosixEnvironment(),
                               volmi::ConsoleDevices{std::make_unique<volmi::PosixTerminal>(),
                                                     std::make_unique<volmi::PosixStream>()},
                               notices);
        try {
            drawScreen(*console);
            readInput(*console);
            record("done");
        } catch (const volmi::ProgramExit& exit) {
            record(exit.kind == volmi::ExitKind::Break ? "break" : "eof");
            status = volmi::exitStatus(exit.kind);
        }
    }
    ::close(resultFd);
    return status;
}
