#pragma once

namespace volmi {

struct ConversationState;
struct TurnState;

// Builds the reply of the matched reply group into replyText.
void composeReply(ConversationState& state, TurnState& turn);

}  // namespace volmi
