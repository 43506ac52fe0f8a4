#pragma once
#include <algorithm>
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

    // `patternSketch` is sketchOf(pattern), made when the tables are loaded,
    // or 0 where the caller has tested the sketch already (through the
    // keyword index, or against a table's own sketches): then only the
    // exact pairs of a long text are asked.
    bool mayContain(const Text& pattern, PairSketch patternSketch) const {
        return sketchMayContain(sketch_, patternSketch) && (!exact_ || exact_->mayContain(pattern));
    }

    // The sketch alone: every bit is set while the exact set decides.
    PairSketch sketch() const { return sketch_; }

    // Adds the pairs of the `n` bytes put into `text` at `at`, whose own
    // pairs' sketch is `insertedSketch`, and of the bytes on either side of
    // them. Pairs no longer there may stay, which only costs a search.
    void addInserted(const Text& text, std::size_t at, std::size_t n, PairSketch insertedSketch) {
        const std::size_t begin = at == 0 ? 0 : at - 1;
        const std::size_t end = std::min(text.size(), at + n + 1);
        if (exact_) {
            exact_->addPairsOf(text.data() + begin, end - begin);
            return;
        }
        if (n == 0) {
            sketch_ |= sketchOf(text.data() + begin, end - begin);
            return;
        }
        sketch_ |= insertedSketch;
        if (begin < at) sketch_ |= PairSketch{1} << pairSketchBit(text[begin], text[at]);
        if (at + n < end) sketch_ |= PairSketch{1} << pairSketchBit(text[at + n - 1], text[at + n]);
    }

private:
    PairSketch sketch_ = ~PairSketch{0};  // every pair, while the exact set decides
    std::optional<BytePairSet> exact_;
};

}  // namespace volmi
