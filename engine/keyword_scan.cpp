#include "engine/keyword_scan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/conversation_state.h"
#include "engine/pair_filter.h"
#include "engine/reply_texts.h"
#include "engine/text_match.h"
#include "engine/turn_state.h"

namespace volmi {
namespace {

void chooseFallbackReply(ConversationState& state) {
    if (!state.memoryPhrase.empty() && drawChoice(state.random, 5) >= 4) {
        const MemoryReply& reply = memoryReplies[drawChoice(state.random, 3) - 1];
        setText(state.replyText, reply.prefix);
        state.replyText += state.memoryPhrase;
        state.replyText += reply.suffix;
        return;
    }
    setText(state.replyText, genericReplies[drawChoice(state.random, 4) - 1]);
}

// The working text after the keyword, less the working text's final blank.
void takeRestPhrase(const Text& workingText, std::size_t restStart, Text& restPhrase) {
    // A keyword that ends in a blank may end with the text: nothing is left.
    const std::size_t size = workingText.size();
    setText(restPhrase, workingText.data() + restStart,
            restStart < size ? size - restStart - 1 : 0);
}

// Whether any of the eight bytes is a conjugation marker, "@" or "*": a
// byte equal to one leaves a zero byte after the XOR, which the subtraction
// then borrows through (a borrow only starts at a zero byte).
bool hasMarkerIn(const char* eight) {
    constexpr std::uint64_t EachByte = 0x0101010101010101u;
    std::uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    const std::uint64_t at = word ^ ('@' * EachByte);
    const std::uint64_t star = word ^ ('*' * EachByte);
    return (((at - EachByte) & ~at) | ((star - EachByte) & ~star)) & (0x80 * EachByte);
}

bool hasMarker(const Text& text) {
    const std::size_t n = text.size();
    if (n < 8) {
        for (const char c : text) {
            if (c == '@' || c == '*') return true;
        }
        return false;
    }
    // The last word ends at the text's end and may overlap the one before.
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (hasMarkerIn(text.data() + i)) return true;
    }
    return hasMarkerIn(text.data() + n - 8);
}

}  // namespace

void scanKeywords(ConversationState& state, TurnState& turn) {
    if (turn.replyChosen) return;
    const PairFilter pairs(turn.workingText);
    scanKeywords(state, turn, pairs);
}

void scanKeywords(ConversationState& state, TurnState& turn, const PairFilter& pairs) {
    if (turn.replyChosen) return;
    const Text& text = turn.workingText;
    const KeywordTable& keywords = state.keywords;
    const SketchIndex& index = state.keywordIndex;

    // Table order decides, not position: an entry is searched across the
    // whole text before the next one is tried. Most entries are turned away
    // by their sketches alone; entries the index does not hold are tried too.
    SketchIndex::Entries candidates = index.passing(pairs.sketch());
    for (std::size_t unindexed = index.size();;) {
        const std::size_t i = !candidates.empty() ? candidates.takeFirst() : unindexed++;
        if (i >= keywords.size()) break;
        if (!pairs.mayContain(keywords[i].keyword, 0)) continue;  // the exact pairs of a long text
        const KeywordEntry& entry = keywords[i];
        // The leftmost occurrence is the first position that a scan from the
        // start would stop at; none can begin past size - k.
        const std::size_t p = findFrom(text, entry.keyword, 0);
        if (p == Text::npos) continue;
        turn.replyGroup = entry.replyGroup;
        setText(turn.matchedKeyword, entry.keyword.data(), entry.keyword.size());
        takeRestPhrase(text, p + entry.keyword.size(), turn.restPhrase);
        return;
    }

    chooseFallbackReply(state);
    turn.replyChosen = true;
}

void stripMarkers(TurnState& turn) {
    if (turn.replyChosen) return;
    Text& rest = turn.restPhrase;
    if (!hasMarker(rest)) return;  // most rest phrases: nothing to move
    // Taken position by position, a removal moves the next character into
    // the marker's place, and that character is not looked at: of two
    // markers side by side only the first goes. One pass keeps the rest.
    const std::size_t n = rest.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (rest[i] == '@' || rest[i] == '*') {
            if (++i == n) break;  // the marker goes; the character after it stays
        }
        rest[kept++] = rest[i];
    }
    rest.erase(kept);
}

void rememberPhrase(ConversationState& state, const TurnState& turn) {
    if (turn.restPhrase.size() > 11) state.memoryPhrase = turn.restPhrase;
}

}  // namespace volmi
