#pragma once
#include <vector>

#include "engine/pair_sketch.h"
#include "engine/table_data.h"
#include "engine/text.h"

namespace volmi {

class SketchIndex;

// The sizes of the built-in tables, counted from their list. The
// conjugation table is counted in texts, two per entry.
constexpr int ConjugationTextCount = static_cast<int>(conjugationTextsInList());
constexpr int KeywordCount = static_cast<int>(TableItemCount - conjugationTextsInList()) / 2;
static_assert(ConjugationTextCount % 2 == 0, "every conjugation entry has a from and a to text");
static_assert(keywordItemsArePairs(conjugationTextsInList()),
              "every keyword is followed by its reply group");

struct ConjugationEntry {
    Text from;
    Text to;
    // sketchOf(from) and sketchOf(to), for the pair filter; 0 lets every text through.
    PairSketch fromSketch = 0;
    PairSketch toSketch = 0;
};
using ConjugationTable = std::vector<ConjugationEntry>;

struct KeywordEntry {
    Text keyword;
    int replyGroup;
};
using KeywordTable = std::vector<KeywordEntry>;

// Fills conjugations and keywords from the built-in tables, in their order,
// with the sketches of their texts: the keywords' in keywordIndex.
void loadTables(ConjugationTable& conjugations, KeywordTable& keywords, SketchIndex& keywordIndex);

}  // namespace volmi
