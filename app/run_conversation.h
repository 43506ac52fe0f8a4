#pragma once
#include <functional>

#include "engine/text.h"

namespace volmi {

class Clock;
class Console;
class FileSystem;
struct ColourTable;

// Opens the console on the colour table once the first start-up step has
// filled it. The console stays with whoever opened it, who closes it (and so
// restores the terminal) after the run.
using ConsoleOpener = std::function<Console&(const ColourTable& colours)>;

// What the program is given from outside: the colour table to fill and the
// way to open the console on it, the clock, the file system and the command
// line.
struct ProgramEnvironment {
    ColourTable& colours;
    ConsoleOpener openConsole;
    const Clock& clock;
    FileSystem& fileSystem;
    Text commandLineText;
    bool inputIsTerminal;  // the closing pause waits for a key only at a terminal
};

// The program entry: the start-up steps in their order, then the turn loop
// until the run ends. Returns the exit status.
int runConversation(const ProgramEnvironment& environment);

}  // namespace volmi
