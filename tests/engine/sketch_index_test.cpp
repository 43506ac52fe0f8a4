#include "engine/sketch_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace volmi {
namespace {

// The index must pass exactly the entries that one sketch test each passes:
// turning away one that may occur would lose a keyword.
TEST(SketchIndex, PassesWhatTheEntryByEntryTestPasses) {
    std::mt19937_64 random(7);
    // Sparse sketches, like a keyword's few pairs, and a dense one or two.
    std::vector<PairSketch> sketches;
    sketches.reserve(130);
    for (int i = 0; i < 130; ++i) {
        sketches.push_back(i % 40 == 0 ? random() : random() & random() & random());
    }
    sketches[5] = 0;  // a sketch with no pairs passes every text
    const SketchIndex index(sketches);
    ASSERT_EQ(index.size(), SketchIndex::Capacity);

    for (int round = 0; round < 2000; ++round) {
        const PairSketch text = round % 3 == 0 ? random() : random() | random();
        SketchIndex::Entries passing = index.passing(text);
        std::vector<std::size_t> found;
        while (!passing.empty()) found.push_back(passing.takeFirst());
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < SketchIndex::Capacity; ++i) {
            if (sketchMayContain(text, sketches[i])) expected.push_back(i);
        }
        ASSERT_EQ(found, expected) << "text sketch " << std::hex << text;
    }
}

TEST(SketchIndex, AnUnfilledIndexAnswersForNoEntry) {
    const SketchIndex index;
    EXPECT_EQ(index.size(), 0u);
    EXPECT_TRUE(index.passing(~PairSketch{0}).empty());
}

}  // namespace
}  // namespace volmi
