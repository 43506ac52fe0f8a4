#pragma once

namespace volmi {

struct ConversationState;
struct TurnState;

// Rewrites the working text through the conjugation table, entry by entry,
// so the user's first person becomes the second and back.
void conjugate(const ConversationState& state, TurnState& turn);

}  // namespace volmi
