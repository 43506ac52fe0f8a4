#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    static_assert(Capacity == 128, "a set is two words");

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
        // Unrolled, each nibble's sets lie at a fixed offset, and the nibble
        // shifted to bits 4-7 is its set's offset in bytes: a shift, a mask
        // and two ANDs from memory. A set's two words share a cache line, so
        // a text touches 16 lines at most.
        const char* const bytes = reinterpret_cast<const char*>(words_);
#pragma GCC unroll 16
        for (unsigned nibble = 0; nibble < 16; ++nibble) {
            const std::size_t offset =
                nibble == 0 ? (text << 4) & 0xF0u : (text >> (4 * nibble - 4)) & 0xF0u;
            std::uint64_t set[2];
            std::memcpy(set, bytes + nibble * 16 * sizeof set + offset, sizeof set);
            first &= set[0];
            second &= set[1];
        }
        Entries entries;
        entries.words[0] = first;
        entries.words[1] = second;
        return entries;
    }

private:
    // Set nibble * 16 + value as two words, entries 0-63 then 64-127.
    alignas(64) std::uint64_t words_[16 * 16 * 2] = {};
    std::size_t size_ = 0;
};

}  // namespace volmi
