#include "platform/code_page_437.h"

#include <iconv.h>

#include <cstddef>

namespace volmi {

std::array<char32_t, 128> codePage437UpperHalf() {
    std::array<char32_t, 128> upperHalf;
    upperHalf.fill(0xFFFD);
    // Wide characters are UTF-32 in the machine's byte order, and converting
    // to them loads no module beyond the code page's own. One byte at a time,
    // so that a byte without a form costs only its own place.
    const iconv_t converter = iconv_open("WCHAR_T", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) return upperHalf;
    for (std::size_t index = 0; index < upperHalf.size(); ++index) {
        char in[1] = {static_cast<char>(0x80 + index)};
        wchar_t out[1] = {};
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == 0) {
            upperHalf[index] = static_cast<char32_t>(out[0]);
        }
    }
    iconv_close(converter);
    return upperHalf;
}

}  // namespace volmi
