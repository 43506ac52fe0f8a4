#pragma once
#include "engine/text.h"

namespace volmi {

class Clock;
class Console;
class FileSystem;
struct ColourTable;

// What the program is given from outside: the console (which reads the
// colour table that the first start-up step fills), the clock, the file
// system and the command line.
struct ProgramEnvironment {
    Console& console;
    ColourTable& colours;
    const Clock& clock;
    FileSystem& fileSystem;
    Text commandLineText;
    bool inputIsTerminal;  // the closing pause waits for a key only at a terminal
};

// The program entry: the start-up steps in their order, then the turn loop
// until the run ends. Returns the exit status.
int runConversation(const ProgramEnvironment& environment);

}  // namespace volmi
