#pragma once
#include <cstddef>
#include <optional>

#include "engine/byte_pair_set.h"
#include "engine/pair_sketch.h"
#include "engine/text.h"

namespace volmi {

// Which table texts may occur in a working text, told from the pairs of
// adjacent bytes before any search: a text that passes is searched for, one
// that does not cannot occur. Never turns away a text that occurs.
//
// A text as short as a typed sentence is told by its sketch alone: filling
// the exact pair set's 512 bytes would cost more than the searches it saves.
// From ExactFrom bytes on, a sketch has most of its bits set and lets many
// texts through, so the exact set takes over and the sketch is left full.
class PairFilter {
public:
    static constexpr std::size_t ExactFrom = 64;

    explicit PairFilter(const Text& text) {
        if (text.size() < ExactFrom) {
            sketch_ = sketchOf(text);
        } else {
            exact_.emplace(text);
        }
    }

    // `patternSketch` is sketchOf(pattern), made when the tables are loaded.
    bool mayContain(const Text& pattern, PairSketch patternSketch) const {
        return sketchMayContain(sketch_, patternSketch) && (!exact_ || exact_->mayContain(pattern));
    }

    // The sketch alone, which a loop over many patterns can hold in a
    // register: a pattern it turns away needs no further test. Every bit is
    // set while the exact set decides.
    PairSketch sketch() const { return sketch_; }

    // Adds the pairs of bytes put into the text; pairs no longer there may
    // stay, which only costs a search.
    void addPairsOf(const char* bytes, std::size_t n) {
        if (exact_) {
            exact_->addPairsOf(bytes, n);
        } else {
            sketch_ |= sketchOf(bytes, n);
        }
    }

private:
    PairSketch sketch_ = ~PairSketch{0};  // every pair, while the exact set decides
    std::optional<BytePairSet> exact_;
};

}  // namespace volmi
