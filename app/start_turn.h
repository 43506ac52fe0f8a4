#pragma once

namespace volmi {

class Console;
struct ConversationState;
struct TurnState;

// The first stage of every turn: shows the reply chosen in the previous
// turn, reads the user's line, logs both, and either ends the run (QUIT),
// answers at once (an empty or repeated line) or prepares the working text.
void startTurn(ConversationState& state, TurnState& turn, Console& console);

}  // namespace volmi
