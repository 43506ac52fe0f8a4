#include "engine/keyword_scan.h"

#include <cstddef>

#include "engine/byte_pair_set.h"
#include "engine/conversation_state.h"
#include "engine/reply_texts.h"
#include "engine/text_match.h"
#include "engine/turn_state.h"

namespace volmi {
namespace {

void chooseFallbackReply(ConversationState& state) {
    if (!state.memoryPhrase.empty() && drawChoice(state.random, 5) >= 4) {
        const MemoryReply& reply = memoryReplies[drawChoice(state.random, 3) - 1];
        state.replyText = reply.prefix;
        state.replyText += state.memoryPhrase;
        state.replyText += reply.suffix;
        return;
    }
    state.replyText = genericReplies[drawChoice(state.random, 4) - 1];
}

// The working text after the keyword, less the working text's final blank.
void takeRestPhrase(const Text& workingText, std::size_t restStart, Text& restPhrase) {
    restPhrase.assign(workingText, restStart, Text::npos);
    if (!restPhrase.empty()) restPhrase.pop_back();
}

}  // namespace

void scanKeywords(ConversationState& state, TurnState& turn) {
    if (turn.turnFlag) return;
    const Text& text = turn.workingText;

    // Table order decides, not position: an entry is searched across the
    // whole text before the next one is tried.
    const BytePairSet pairs(text);
    for (const KeywordEntry& entry : state.keywords) {
        if (!pairs.mayContain(entry.keyword)) continue;
        // The leftmost occurrence is the first position that a scan from the
        // start would stop at; none can begin past size - k.
        const std::size_t p = findFrom(text, entry.keyword, 0);
        if (p == Text::npos) continue;
        turn.replyGroup = entry.replyGroup;
        turn.matchedKeyword = entry.keyword;
        takeRestPhrase(text, p + entry.keyword.size(), turn.restPhrase);
        return;
    }

    chooseFallbackReply(state);
    turn.turnFlag = true;
}

void stripMarkers(TurnState& turn) {
    if (turn.turnFlag) return;
    Text& rest = turn.restPhrase;
    const std::size_t n = rest.size();
    for (std::size_t p = 0; p < n; ++p) {
        // The character that moves into p after a removal is not looked at,
        // so of two markers side by side only the first goes.
        if (p < rest.size() && (rest[p] == '@' || rest[p] == '*')) rest.erase(p, 1);
    }
}

void rememberPhrase(ConversationState& state, const TurnState& turn) {
    if (turn.restPhrase.size() > 11) state.memoryPhrase = turn.restPhrase;
}

}  // namespace volmi
