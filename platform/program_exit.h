#pragma once
#include <string>

namespace volmi {

// How a run ends. Thrown from wherever the end is found (QUIT typed, input
// closed, the break key, a failed write) and caught once, by runConversation,
// which reports a failure, closes the transcript, shows the closing pause and
// gives the exit status; the host's console restores the terminal as it goes,
// after the run.
enum class ExitKind {
    Quit,        // QUIT typed at the name prompt or a turn prompt: status 0
    EndOfInput,  // input closed, Ctrl+D on an empty line, output closed: status 0
    Break,       // Ctrl+C while a line is read: "*Break*", pause, status 130
    Fatal,       // a failing platform operation: message, pause, status 1
};

struct ProgramExit {
    ExitKind kind;
    std::string message;  // Fatal only: "Disk full", "Path/File access error", ...
    std::string where;    // Fatal only: where the failure happened
};

int exitStatus(ExitKind kind);

// The end of input (the input closed, the terminal gone): the quiet end of
// the run, from wherever it is found.
[[noreturn]] void endOfInput();

// The fatal-error report's one line: the message, then where it happened.
std::string fatalErrorLine(const ProgramExit& failure);

}  // namespace volmi
