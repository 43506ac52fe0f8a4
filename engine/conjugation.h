#pragma once

namespace volmi {

struct ConversationState;
struct TurnState;
class PairFilter;

// Rewrites the working text through the conjugation table, entry by entry,
// so the user's first person becomes the second and back.
void conjugate(const ConversationState& state, TurnState& turn);
// The same, with `pairs` made from the working text; it is kept up to date
// through the replacements, so the keyword scan can use it in turn.
void conjugate(const ConversationState& state, TurnState& turn, PairFilter& pairs);

}  // namespace volmi
