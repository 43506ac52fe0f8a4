#pragma once
#include <string>

namespace volmi {

// Every text the program handles is a byte string in code page 437.
// Positions in the program's rules count from 1; code uses 0-based indices.
using Text = std::string;

// Upper-cases the letters a to z; every other byte, code page 437 letters
// included, is left as it is. Independent of the locale.
void upperCaseInPlace(Text& text);
Text upperCased(Text text);

}  // namespace volmi
