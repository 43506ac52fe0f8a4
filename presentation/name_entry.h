#pragma once

namespace volmi {

class Console;
struct ConversationState;

// Greets the user and asks for a name until a usable one is typed: the
// leading run of letters A to Z of the line, at least two of them. Sets
// userName and the first reply. QUIT ends the run (thrown as ProgramExit).
void askUserName(ConversationState& state, Console& console);

}  // namespace volmi
