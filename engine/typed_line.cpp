#include "engine/typed_line.h"

#include <cstring>
#include <string_view>

#include "engine/conversation_state.h"
#include "engine/reply_texts.h"
#include "engine/turn_state.h"

namespace volmi {

TypedLine takeTypedLine(ConversationState& state, TurnState& turn, const Text& upperCasedLine) {
    turn.turnFlag = false;
    if (std::string_view(upperCasedLine) == "QUIT") return TypedLine::Quit;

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
    // Built from the copy just kept, which is never the working text. The
    // last character goes whatever it is (the user is told to end each entry
    // with a full stop or a question mark); written in place, with no insert
    // that moves the line along.
    const Text& line = state.lastInput;
    Text& text = turn.workingText;
    text.resize(line.size() + 1);
    text.front() = ' ';
    std::memcpy(&text[1], line.data(), line.size() - 1);
    text.back() = ' ';
    return TypedLine::Accepted;
}

}  // namespace volmi
