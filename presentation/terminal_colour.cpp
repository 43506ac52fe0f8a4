/*
 * Converts PC colour numbers to terminal ones by bit arithmetic.
 */
#include "presentation/terminal_colour.h"

#include "presentation/colour_table.h"

namespace volmi {

int terminalColourOf(int pcColour) {
    if (pcColour < 0 || pcColour > 15) return LightGrey;  // 7 in both numberings
    // Bits 1 and 3 stay, 0 and 2 swap: 3 gives 2 | 4 = 6.
    return (pcColour & 0b1010) | (pcColour & 1) << 2 | (pcColour & 4) >> 2;
}

}  // namespace volmi
