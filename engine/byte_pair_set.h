#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/text.h"

namespace volmi {

// The pairs of adjacent bytes that a text holds, kept so that a search can
// pass over a pattern the text cannot contain: a pattern occurs only where
// every one of its pairs occurs. A pair is known by the low six bits of its
// two bytes, which tells apart every byte the tables use (A to Z, blank,
// apostrophe, "@", "*"); bytes that share those bits only let a pattern
// through to the search, which then finds nothing. It never turns a
// pattern away that occurs.
class BytePairSet {
public:
    explicit BytePairSet(const Text& text) { addPairsOf(text.data(), text.size()); }

    void addPairsOf(const char* bytes, std::size_t n) {
        for (std::size_t i = 1; i < n; ++i) {
            const unsigned pair = pairOf(bytes[i - 1], bytes[i]);
            bits_[pair / 64] |= std::uint64_t{1} << (pair % 64);
        }
    }

    bool mayContain(const Text& pattern) const {
        for (std::size_t i = 1; i < pattern.size(); ++i) {
            const unsigned pair = pairOf(pattern[i - 1], pattern[i]);
            if ((bits_[pair / 64] & (std::uint64_t{1} << (pair % 64))) == 0) return false;
        }
        return true;
    }

private:
    static unsigned pairOf(char first, char second) {
        return (static_cast<unsigned char>(first) & 63u) << 6 |
               (static_cast<unsigned char>(second) & 63u);
    }

    std::uint64_t bits_[64] = {};
};

}  // namespace volmi
