#include "engine/typed_line.h"

#include "engine/conversation_state.h"
#include "engine/reply_texts.h"
#include "engine/turn_state.h"

namespace volmi {

TypedLine takeTypedLine(ConversationState& state, TurnState& turn, const Text& upperCasedLine) {
    turn.turnFlag = false;
    if (upperCasedLine == "QUIT") return TypedLine::Quit;

    // The line may be the working text itself (the turn reads into it), so
    // every use of the line comes before the working text is rebuilt.
    if (upperCasedLine.empty()) {
        turn.workingText.clear();
        state.replyText = emptyLineReply;
        turn.turnFlag = true;
        return TypedLine::Empty;
    }
    if (upperCasedLine == state.lastInput) {
        turn.workingText = upperCasedLine;
        state.replyText = repeatReply;
        turn.turnFlag = true;
        return TypedLine::Repeat;
    }

    state.lastInput = upperCasedLine;
    // The last character goes whatever it is (the user is told to end each
    // entry with a full stop or a question mark).
    turn.workingText = upperCasedLine;
    turn.workingText.back() = ' ';
    turn.workingText.insert(0, 1, ' ');
    return TypedLine::Accepted;
}

}  // namespace volmi
