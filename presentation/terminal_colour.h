#pragma once

namespace volmi {

// PC colour numbers put blue in bit 0 and red in bit 2; terminal (ANSI)
// colours the other way round. Bit 3 (bright) stays: PC 9 light blue is
// terminal 12, PC 14 yellow is terminal 11. Numbers outside 0-15 give light
// grey.
int terminalColourOf(int pcColour);

}  // namespace volmi
