#pragma once
#include <vector>

#include "engine/pair_sketch.h"
#include "engine/sketch_index.h"
#include "engine/table_data.h"
#include "engine/text.h"

namespace volmi {

struct ConversationState;

// The sizes of the built-in tables, counted from their list. The
// conjugation table is counted in texts, two per entry.
constexpr int ConjugationTextCount = static_cast<int>(conjugationTextsInList());
constexpr int KeywordCount = static_cast<int>(TableItemCount - conjugationTextsInList()) / 2;
static_assert(ConjugationTextCount % 2 == 0, "every conjugation entry has a from and a to text");
static_assert(keywordItemsArePairs(conjugationTextsInList()), "every keyword is followed by its reply group");

struct ConjugationEntry {
    Text from;
    Text to;
};
using ConjugationTable = std::vector<ConjugationEntry>;

struct KeywordEntry {
    Text keyword;
    int replyGroup;
};
using KeywordTable = std::vector<KeywordEntry>;

// The pair sketches of the tables' texts (sketchOf), for the pair filter.
// The conjugation scan walks its table's, in table order, a few cache lines
// in all, and reaches an entry only when its sketch lets it through; an
// entry past the end of the array has none and always passes. The keyword
// scan asks an index of its table's.
struct TableSketches {
    std::vector<PairSketch> conjugationFrom;
    std::vector<PairSketch> conjugationTo;
    SketchIndex keywords;
};

// Fills conjugations and keywords from the built-in tables, in their order,
// and the sketches of their texts.
void loadTables(ConversationState& state);

}  // namespace volmi
