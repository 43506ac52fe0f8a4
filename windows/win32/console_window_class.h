#pragma once
#include <string>

namespace volmi {

// Whether a console's window, by its class name (GetClassNameW; empty for
// no window), is the console host's own window, which the program may size:
// the classic console's, ConsoleWindowClass. A pseudo-console (Windows
// Terminal's, and every other ConPTY host's) gives a stand-in of its own
// class, PseudoConsoleWindow, which Windows Terminal even makes visible: its
// size is the terminal's.
inline bool isConsoleHostWindowClass(const std::u16string& className) {
    return className == u"ConsoleWindowClass";
}

}  // namespace volmi
