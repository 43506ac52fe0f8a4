#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace volmi {

// Printable ASCII (0x20 to 0x7E) is the same byte in code page 437, in UTF-8
// and in every form the display takes: a text of it alone is decoded and
// encoded by a copy.
inline bool isPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// The high bit of each of eight bytes that is below 0x20 or at or above
// 0x7F; none for printable ASCII. A borrow or carry only starts at such a
// byte, so it marks no printable byte in a word that has none.
inline std::uint64_t unprintableBits(const char* eight) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    const std::uint64_t belowBlank = (word - 0x20 * Ones) & ~word;
    const std::uint64_t fromDelete = (word + 0x01 * Ones) | word;
    return (belowBlank | fromDelete) & HighBits;
}

// Whether none of eight bytes is below 0x20 or at or above 0x7F.
inline bool allPrintableAscii(const char* eight) { return unprintableBits(eight) == 0; }

// Whether the whole text is printable ASCII: eight bytes at a time, the last
// eight ending at the text's end (overlapping the word before is harmless),
// tested once at the end: texts are short and nearly always printable.
inline bool allPrintableAscii(const char* text, std::size_t size) {
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (!isPrintableAscii(static_cast<unsigned char>(text[i]))) return false;
        }
        return true;
    }
    std::uint64_t unprintable = unprintableBits(text + size - 8);
    for (std::size_t i = 0; i + 8 < size; i += 8) unprintable |= unprintableBits(text + i);
    return unprintable == 0;
}

}  // namespace volmi
