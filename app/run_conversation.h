#pragma once
#include "engine/text.h"

namespace volmi {

class Clock;
class Console;
class FileSystem;
class ReportSink;
struct ColourTable;

// What a host hands the program: the colour table to fill and the console
// that draws in it (made on the table, which it reads only once it draws),
// the clock, the file system, where reports go, and the command line. All
// of them outlive the run; the host closes the console after it.
struct ProgramEnvironment {
    ColourTable& colours;
    Console& console;
    const Clock& clock;
    FileSystem& fileSystem;
    ReportSink& reports;
    Text commandLineText;
    bool inputIsTerminal;  // the closing pause waits for a key only at a terminal
};

// The program entry: the start-up steps in their order, then the turn loop
// until the run ends. Returns the exit status.
int runConversation(const ProgramEnvironment& environment);

}  // namespace volmi
