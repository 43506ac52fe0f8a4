#include "engine/tables.h"

#include "engine/conversation_state.h"

namespace volmi {

void loadTables(ConversationState& state) {
    state.conjugations.clear();
    state.conjugations.reserve(std::size(builtInConjugations));
    for (const ConjugationData& entry : builtInConjugations) {
        state.conjugations.push_back({entry.from, entry.to});
    }

    state.keywords.clear();
    state.keywords.reserve(std::size(builtInKeywords));
    for (const KeywordData& entry : builtInKeywords) {
        state.keywords.push_back({entry.keyword, entry.replyGroup});
    }
}

}  // namespace volmi
