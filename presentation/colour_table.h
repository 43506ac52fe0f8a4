#pragma once
#include <array>

#include "engine/text.h"

namespace volmi {

constexpr int ColourSlotCount = 16;
// The PC colour of plain text: what a cleared screen and a colour out of
// range show, and every slot under "/M".
constexpr int LightGrey = 7;

// Sixteen slots, numbered 1 to 16, each holding a PC colour number.
struct ColourTable {
    std::array<int, ColourSlotCount> slots{};
    int colourOf(int slot) const { return slots.at(static_cast<std::size_t>(slot - 1)); }
};

// "/M" anywhere in the command line, in either case: every slot holds 7
// (light grey); otherwise slot i holds colour i.
void initColourTable(ColourTable& table, const Text& commandLineText);

// The table for a command line, as each host fills it before it makes the
// console that draws in it.
ColourTable colourTableFor(const Text& commandLineText);

// The arguments after the program's name, joined by single blanks.
Text commandLine(int argc, const char* const* argv);

}  // namespace volmi
