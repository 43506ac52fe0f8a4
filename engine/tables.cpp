/*
 * Turns the flat built-in item list into the two tables and sketches every match text once, at
 * load time, so that the pair filter has the sketches ready.
 */
#include "engine/tables.h"

#include "engine/sketch_index.h"

namespace volmi {

void loadTables(ConjugationTable& conjugations, KeywordTable& keywords, SketchIndex& keywordIndex) {
    // The list is read front to back: the conjugation texts in pairs, then
    // each keyword with its reply group.
    std::size_t item = 0;
    // Clearing first makes a second load replace the entries, not append to them.
    conjugations.clear();
    conjugations.reserve(ConjugationTextCount / 2);
    for (; item < static_cast<std::size_t>(ConjugationTextCount); item += 2) {
        ConjugationEntry& loaded = conjugations.emplace_back();
        loaded.from = builtInTableItems[item].text;
        loaded.to = builtInTableItems[item + 1].text;
        loaded.fromSketch = sketchOf(loaded.from);
        loaded.toSketch = sketchOf(loaded.to);
    }

    keywords.clear();
    keywords.reserve(KeywordCount);
    std::vector<PairSketch> keywordSketches;
    keywordSketches.reserve(KeywordCount);
    // `item` carries on from the loop above, at 28, the first keyword.
    for (; item < TableItemCount; item += 2) {
        KeywordEntry& loaded = keywords.emplace_back();
        loaded.keyword = builtInTableItems[item].text;
        loaded.replyGroup = builtInTableItems[item + 1].number;
        // Pushed in step with `keywords`, so entry k of the index is keywords[k].
        keywordSketches.push_back(sketchOf(loaded.keyword));
    }
    static_assert(KeywordCount <= SketchIndex::Capacity, "the index holds every keyword");
    keywordIndex = SketchIndex(keywordSketches);
}

}  // namespace volmi
