/*
 * Turns the way a run ends into an exit status and a report line.
 */
#include "platform/program_exit.h"

namespace volmi {

int exitStatus(ExitKind kind) {
    switch (kind) {
        case ExitKind::Quit:
        case ExitKind::EndOfInput: return 0;
        // 128 + 2, SIGINT's number, as shells report it.
        case ExitKind::Break: return 130;
        case ExitKind::Fatal: return 1;
    }
    // Reached only by a value outside the enum.
    return 1;
}

void endOfInput() { throw ProgramExit{ExitKind::EndOfInput, {}, {}}; }

std::string fatalErrorLine(const ProgramExit& failure) {
    std::string line = failure.message;
    if (!failure.where.empty()) line += " while " + failure.where;
    return line;
}

}  // namespace volmi
