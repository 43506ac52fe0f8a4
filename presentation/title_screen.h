#pragma once
#include "presentation/console.h"

namespace volmi {

// The framed title box, held until Enter.
void showTitleScreen(Console& console);

// "Do you want and/or need instructions?": N returns, Y shows the
// instructions page; every other key is dropped and the question waits.
void offerInstructions(Console& console);

// The page that explains the program and its two rules, held until Enter.
void showInstructions(Console& console);

}  // namespace volmi
