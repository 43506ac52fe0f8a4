#include "engine/tables.h"

#include "engine/conversation_state.h"

namespace volmi {

void loadTables(ConversationState& state) {
    state.conjugations.clear();
    state.conjugations.reserve(std::size(builtInConjugations));
    for (const ConjugationData& entry : builtInConjugations) {
        ConjugationEntry& loaded = state.conjugations.emplace_back();
        loaded.from = entry.from;
        loaded.to = entry.to;
        loaded.fromSketch = sketchOf(loaded.from);
    }

    state.keywords.clear();
    state.keywords.reserve(std::size(builtInKeywords));
    for (const KeywordData& entry : builtInKeywords) {
        KeywordEntry& loaded = state.keywords.emplace_back();
        loaded.keyword = entry.keyword;
        loaded.replyGroup = entry.replyGroup;
        loaded.sketch = sketchOf(loaded.keyword);
    }
}

}  // namespace volmi
