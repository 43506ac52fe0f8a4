#pragma once
#include <string>

#include "presentation/console_screen.h"

namespace volmi {

// The HTML of one row of the screen: its 80 characters as their Unicode
// glyphs, each run of one colour in a <span class="fgN"> (the background is
// always black). cursorColumn (0 for none) gets a span of its own, class
// "cursor", in the colour cursorColour.
std::string rowHtml(const ConsoleScreen& screen, int row, int cursorColumn, int cursorColour);

}  // namespace volmi
