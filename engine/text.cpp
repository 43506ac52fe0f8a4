#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace volmi {
namespace {

constexpr std::uint64_t EachByte = 0x0101010101010101u;

// The eight bytes of `word` with a to z upper-cased, all at once: for each
// byte below 0x80, adding 0x80 - 'a' sets its top bit from 'a' on, and
// adding 0x80 - 'z' - 1 from past 'z' on; neither sum carries into the next
// byte. A letter between loses its 0x20 bit. Bytes from 0x80 up stay.
std::uint64_t upperCasedWord(std::uint64_t word) {
    const std::uint64_t low7 = word & (0x7f * EachByte);
    const std::uint64_t fromA = low7 + (0x80 - 'a') * EachByte;
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * EachByte;
    const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * EachByte);
    return word ^ (lower >> 2);
}

void upperCaseWordAt(char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    word = upperCasedWord(word);
    std::memcpy(bytes, &word, sizeof word);
}

}  // namespace

void upperCaseInPlace(Text& text) {
    char* const bytes = text.data();
    const std::size_t n = text.size();
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            if (bytes[i] >= 'a' && bytes[i] <= 'z')
                bytes[i] = static_cast<char>(bytes[i] - 'a' + 'A');
        }
        return;
    }
    // Eight bytes at a time; the last word ends at the text's end and may
    // overlap the one before, which is harmless: upper-cased bytes stay.
    for (std::size_t i = 0; i + 8 < n; i += 8) upperCaseWordAt(bytes + i);
    upperCaseWordAt(bytes + n - 8);
}

Text upperCased(Text text) {
    upperCaseInPlace(text);
    return text;
}

}  // namespace volmi
