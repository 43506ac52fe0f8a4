#include "engine/conjugation.h"

#include <cstddef>

#include "engine/conversation_state.h"
#include "engine/pair_filter.h"
#include "engine/text_match.h"
#include "engine/turn_state.h"

namespace volmi {

void conjugate(const ConversationState& state, TurnState& turn) {
    if (turn.replyChosen) return;
    PairFilter pairs(turn.workingText);
    conjugate(state, turn, pairs);
}

void conjugate(const ConversationState& state, TurnState& turn, PairFilter& pairs) {
    if (turn.replyChosen) return;
    Text& text = turn.workingText;

    // Kept up to date through every replacement (old pairs stay, which only
    // costs a search), so an entry whose pairs the text lacks is passed over.
    // The sketch is held here between replacements, so that turning an entry
    // away is one test.
    PairSketch sketch = pairs.sketch();
    for (const ConjugationEntry& entry : state.conjugations) {
        if (!sketchMayContain(sketch, entry.fromSketch)) continue;
        const std::size_t f = entry.from.size();
        if (text.size() < f || !pairs.mayContain(entry.from, 0))
            continue;  // the exact pairs of a long text
        // The scan's end is fixed from the length before this entry starts.
        // A longer `to` pushes later occurrences past it, so they stay as
        // they are; a shorter one lets the scan run past the end harmlessly.
        const std::size_t lastStart = text.size() - f;
        // Going position by position, every position before the next
        // occurrence compares unequal, so the scan jumps straight to it; an
        // occurrence that now begins past lastStart is never reached.
        for (std::size_t p = findFrom(text, entry.from, 0); p <= lastStart;
             p = findFrom(text, entry.from, p + 1)) {
            // After a replacement the scan resumes one character into the
            // inserted text; the blank that ends `to` can begin the next match.
            text.replace(p, f, entry.to);
            pairs.addInserted(text, p, entry.to.size(), entry.toSketch);
        }
        sketch = pairs.sketch();
    }
}

}  // namespace volmi
