/*
 * Inverts the sketches into one entry set per nibble and value, ready for passing() to intersect.
 */
#include "engine/sketch_index.h"

#include <algorithm>

namespace volmi {

SketchIndex::SketchIndex(const std::vector<PairSketch>& sketches)
    : size_(std::min(sketches.size(), Capacity)) {
    for (unsigned nibble = 0; nibble < 16; ++nibble) {
        for (unsigned value = 0; value < 16; ++value) {
            for (std::size_t entry = 0; entry < size_; ++entry) {
                const unsigned own = (sketches[entry] >> (4 * nibble)) & 15u;
                // An own nibble of 5 enters the sets of values 5, 7, 13 and 15; a 0 enters all 16.
                if ((own & ~value) != 0) continue;
                words_[2 * (nibble * 16 + value) + entry / 64] |= std::uint64_t{1} << (entry % 64);
            }
        }
    }
}

}  // namespace volmi
