/*
 * Joins the host's arguments into one line of text and derives from it the colours that the
 * screen's slots stand for.
 */
#include "presentation/colour_table.h"

namespace volmi {

void initColourTable(ColourTable& table, const Text& commandLineText) {
    const bool monochrome = upperCased(commandLineText).find("/M") != Text::npos;
    for (int slot = 1; slot <= ColourSlotCount; ++slot) {
        // Slots count from 1 and the array from 0: slot 16 goes into element 15.
        table.slots[static_cast<std::size_t>(slot - 1)] = monochrome ? LightGrey : slot;
    }
}

ColourTable colourTableFor(const Text& commandLineText) {
    ColourTable table;
    initColourTable(table, commandLineText);
    return table;
}

Text commandLine(int argc, const char* const* argv) {
    Text line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace volmi
