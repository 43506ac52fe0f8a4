#pragma once
#include <string>

#include "presentation/console_screen.h"

namespace volmi {

// What a screen reader is given of one row: its characters as their Unicode
// glyphs (UTF-8), without the box and block characters (bytes 0xB0-0xDF, the
// frames and shades a voice would read out one by one), each run of blanks
// made one blank, none at either end. "" for a row that shows no text.
std::string spokenRow(const ConsoleScreen& screen, int row);

// Whether the row's text runs on into the next row: a character said at
// column 80 and another at column 1 of the row below (a word wrapped there).
bool rowRunsOn(const ConsoleScreen& screen, int row);

}  // namespace volmi
