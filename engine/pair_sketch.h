#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/text.h"

namespace volmi {

// A one-word sketch of the pairs of adjacent bytes that a text holds: each
// pair sets one of 64 bits. A pattern occurs only where every one of its
// pairs occurs, so a pattern with a bit the text's sketch lacks cannot occur
// and is not searched for. Pairs that share a bit only let a pattern through
// to the search, which then finds nothing; a pattern that occurs is never
// turned away.
//
// The test is one AND against the pattern's sketch, made once when the
// tables are loaded. A typed sentence sets a quarter of the bits or so, and
// turns away nearly every table text it lacks; a long line sets most of
// them, and BytePairSet, exact but dearer to fill, sorts the patterns there.
using PairSketch = std::uint64_t;

// A pair's bit: twice the first byte plus the second, modulo 64; a shift
// uses only the low six bits of its count, so that is one add. Of the small
// multipliers, 2 let the fewest absent table texts through to a search on
// everyday sentences (fewer than one a turn); which one is used changes no
// result, only how often a search finds nothing.
inline unsigned pairSketchBit(char first, char second) {
    return (static_cast<unsigned char>(first) * 2u + static_cast<unsigned char>(second)) & 63u;
}

// Two pairs a round: counting and testing the loop costs about what a pair
// does, and sketches are made twice a turn.
inline PairSketch sketchOf(const char* bytes, std::size_t n) {
    PairSketch sketch = 0;
    std::size_t i = 1;
    for (; i + 1 < n; i += 2) {
        sketch |= PairSketch{1} << pairSketchBit(bytes[i - 1], bytes[i]);
        sketch |= PairSketch{1} << pairSketchBit(bytes[i], bytes[i + 1]);
    }
    if (i < n) sketch |= PairSketch{1} << pairSketchBit(bytes[i - 1], bytes[i]);
    return sketch;
}

inline PairSketch sketchOf(const Text& text) { return sketchOf(text.data(), text.size()); }

inline bool sketchMayContain(PairSketch text, PairSketch pattern) { return (pattern & ~text) == 0; }

}  // namespace volmi
