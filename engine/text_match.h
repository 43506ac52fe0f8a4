#pragma once
#include <cstddef>
#include <cstring>

#include "engine/text.h"

namespace volmi {

// The index of the leftmost occurrence of `pattern` in `text` that begins at
// `from` or later, or Text::npos: the first position a character-by-character
// scan from `from` would stop at. Only whole occurrences count, so none can
// begin past text.size() - pattern.size().
//
// Most table texts begin with a blank, and blanks are everywhere in a
// sentence; the search hunts for the first byte after the leading blank,
// which is far rarer, and checks the last byte before the full compare.
inline std::size_t findFrom(const Text& text, const Text& pattern, std::size_t from) {
    const std::size_t n = pattern.size();
    if (n == 0 || text.size() < n || from > text.size() - n) return Text::npos;
    const std::size_t lastStart = text.size() - n;
    const std::size_t anchor = (n > 1 && pattern[0] == ' ') ? 1 : 0;
    const char* const base = text.data();
    const char anchorByte = pattern[anchor];
    const char lastByte = pattern[n - 1];

    std::size_t next = from + anchor;  // where the anchor byte may be next
    while (next <= lastStart + anchor) {
        const void* hit = std::memchr(base + next, anchorByte, lastStart + anchor - next + 1);
        if (hit == nullptr) return Text::npos;
        const std::size_t start =
            static_cast<std::size_t>(static_cast<const char*>(hit) - base) - anchor;
        if (base[start + n - 1] == lastByte && std::memcmp(base + start, pattern.data(), n) == 0)
            return start;
        next = start + anchor + 1;
    }
    return Text::npos;
}

}  // namespace volmi
