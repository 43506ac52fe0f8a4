#pragma once

namespace volmi {

class Clock;
class Console;
class FileSystem;
class ReportSink;

// What a host hands the program: the console (made on the colour table the
// host filled from the command line first), the clock, the file system and
// where reports go. All of them outlive the run; the host closes the console
// after it.
struct ProgramEnvironment {
    Console& console;
    const Clock& clock;
    FileSystem& fileSystem;
    ReportSink& reports;
    bool inputIsTerminal;  // the closing pause waits for a key only at a terminal
};

// The program entry: the start-up steps in their order, then the turn loop
// until the run ends. Returns the exit status.
int runConversation(const ProgramEnvironment& environment);

}  // namespace volmi
