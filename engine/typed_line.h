#pragma once

#include "engine/text.h"

namespace volmi {

struct ConversationState;
struct TurnState;

enum class TypedLine {
    Quit,      // exactly "QUIT": the program ends
    Empty,     // answered at once; the engine stages do nothing this turn
    Repeat,    // the same as the last accepted line; answered at once
    Accepted,  // the working text is prepared for the engine stages
};

// A turn's handling of the line the user typed, already upper-cased:
// replyChosen is cleared, then QUIT, an empty line and a repeat are told
// apart; an accepted line becomes the last input and, without its last
// character and with a blank at each end, the working text. The line may be
// turn.workingText itself, as a turn reads it there: it is then moved along
// in place, and it is read before anything is written to the working text.
TypedLine takeTypedLine(ConversationState& state, TurnState& turn, const Text& upperCasedLine);

}  // namespace volmi
