#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/pair_sketch.h"

namespace volmi {

// Which of a table's texts a text's pair sketch may contain (sketchMayContain),
// told for the whole table at once instead of by one test per entry. An
// entry passes when its sketch has no bit outside the text's, which holds
// nibble by nibble: for each of a sketch's 16 nibbles and each of the 16
// values it can take, the index keeps the set of entries whose own nibble
// there has no bit outside that value. The sets of a text's 16 nibbles,
// intersected, are the entries its sketch lets through: 16 lookups, in
// place of a walk that stops near the table's end on most sentences.
class SketchIndex {
public:
    static constexpr std::size_t Capacity = 128;  // entries from here on are not indexed

    // The entries of a set, in table order.
    struct Entries {
        std::uint64_t words[Capacity / 64] = {};

        bool empty() const { return (words[0] | words[1]) == 0; }
        // The first entry of a non-empty set, which it then drops.
        std::size_t takeFirst() {
            const std::size_t word = words[0] != 0 ? 0 : 1;
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(words[word]));
            words[word] &= words[word] - 1;
            return word * 64 + bit;
        }
    };

    SketchIndex() = default;
    // Indexes the first Capacity of `sketches`, the entries' sketches in table order.
    explicit SketchIndex(const std::vector<PairSketch>& sketches);

    // How many entries the index answers for; later entries always pass.
    std::size_t size() const { return size_; }

    Entries passing(PairSketch text) const {
        std::uint64_t first = ~std::uint64_t{0};
        std::uint64_t second = ~std::uint64_t{0};
        // Unrolled, each nibble's sets are at a fixed offset: a shift, a mask
        // and two ANDs from memory.
#pragma GCC unroll 16
        for (unsigned nibble = 0; nibble < 16; ++nibble) {
            const unsigned set = nibble * 16 + static_cast<unsigned>((text >> (4 * nibble)) & 15u);
            first &= firstWords_[set];
            second &= secondWords_[set];
        }
        Entries entries;
        entries.words[0] = first;
        entries.words[1] = second;
        return entries;
    }

private:
    // Set nibble * 16 + value, as its two words: entries 0-63 and 64-127.
    std::uint64_t firstWords_[16 * 16] = {};
    std::uint64_t secondWords_[16 * 16] = {};
    std::size_t size_ = 0;
};

}  // namespace volmi
