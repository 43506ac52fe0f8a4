#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace volmi {

// Printable ASCII (0x20 to 0x7E) is the same byte in code page 437, in UTF-8
// and in every form the display takes: a text of it alone is decoded and
// encoded by a copy.
inline bool isPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// Whether none of eight bytes is below 0x20 or at or above 0x7F.
inline bool allPrintableAscii(const char* eight) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    const std::uint64_t belowBlank = (word - 0x20 * Ones) & ~word;
    const std::uint64_t fromDelete = (word + 0x01 * Ones) | word;
    return ((belowBlank | fromDelete) & HighBits) == 0;
}

// Whether the whole text is printable ASCII: eight bytes at a time, the last
// eight ending at the text's end (overlapping the word before is harmless).
inline bool allPrintableAscii(const char* text, std::size_t size) {
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (!isPrintableAscii(static_cast<unsigned char>(text[i]))) return false;
        }
        return true;
    }
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        if (!allPrintableAscii(text + i)) return false;
    }
    return allPrintableAscii(text + size - 8);
}

}  // namespace volmi
