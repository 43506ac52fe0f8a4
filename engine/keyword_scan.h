#pragma once

namespace volmi {

struct ConversationState;
struct TurnState;
class PairFilter;

// Finds the first keyword in table order that occurs in the working text and
// keeps its reply group, its text and the rest phrase after it. With no
// keyword it chooses the fallback reply itself and sets replyChosen.
void scanKeywords(ConversationState& state, TurnState& turn);
// The same, with `pairs` holding at least the working text's pairs.
void scanKeywords(ConversationState& state, TurnState& turn, const PairFilter& pairs);

// Removes the conjugation markers from the rest phrase.
void stripMarkers(TurnState& turn);

// Keeps a long enough rest phrase as the memory phrase.
void rememberPhrase(ConversationState& state, const TurnState& turn);

}  // namespace volmi
