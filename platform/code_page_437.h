#pragma once
#include <array>

namespace volmi {

// The code points of code page 437's upper half, bytes 0x80-0xFF (index 0 is
// byte 0x80), as the system's converter gives them; U+FFFD for a byte it
// cannot convert, or for all of them when it lacks the code page. The iconv
// form is platform/iconv_code_page_437.cpp.
std::array<char32_t, 128> codePage437UpperHalf();

}  // namespace volmi
