#pragma once
#include <string>

namespace volmi {

// The clipboard's text (CF_UNICODETEXT), up to its first NUL; empty when
// the clipboard holds none or another program has it open.
std::u16string clipboardText();

}  // namespace volmi
