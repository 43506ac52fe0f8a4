#pragma once
#include <iterator>
#include <vector>

#include "engine/pair_sketch.h"
#include "engine/table_data.h"
#include "engine/text.h"

namespace volmi {

struct ConversationState;

// The sizes of the built-in tables, counted from their arrays. The
// conjugation table is counted in texts, two per entry.
constexpr int ConjugationTextCount = 2 * static_cast<int>(std::size(builtInConjugations));
constexpr int KeywordCount = static_cast<int>(std::size(builtInKeywords));

struct ConjugationEntry {
    Text from;
    Text to;
    PairSketch fromSketch = 0;  // sketchOf(from), for the pair filter; 0 lets every text through
};
using ConjugationTable = std::vector<ConjugationEntry>;

struct KeywordEntry {
    Text keyword;
    int replyGroup;
    PairSketch sketch = 0;  // sketchOf(keyword), for the pair filter; 0 lets every text through
};
using KeywordTable = std::vector<KeywordEntry>;

// Fills conjugations and keywords from the built-in tables, in their order.
void loadTables(ConversationState& state);

}  // namespace volmi
