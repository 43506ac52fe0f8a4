#pragma once

namespace volmi {

class Clock;
class Console;
class FileSystem;

// What the program is given from outside: the console (opened on the colour
// table that the command line chose, the first start-up step), the clock
// and the file system.
struct ProgramEnvironment {
    Console& console;
    const Clock& clock;
    FileSystem& fileSystem;
    bool inputIsTerminal;  // the closing pause waits for a key only at a terminal
};

// The program entry from the title screen on: the start-up steps in their
// order, then the turn loop until the run ends. Returns the exit status.
int runConversation(const ProgramEnvironment& environment);

}  // namespace volmi
