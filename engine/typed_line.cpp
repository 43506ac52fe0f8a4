#include "engine/typed_line.h"

#include <cstring>
#include <string_view>

#include "engine/conversation_state.h"
#include "engine/reply_texts.h"
#include "engine/turn_state.h"

namespace volmi {

TypedLine takeTypedLine(ConversationState& state, TurnState& turn, const Text& upperCasedLine) {
    turn.replyChosen = false;
    if (std::string_view(upperCasedLine) == "QUIT") return TypedLine::Quit;

    // The line may be the working text itself (the turn reads into it), so
    // every use of the line comes before the working text is rebuilt.
    if (upperCasedLine.empty()) {
        turn.workingText.clear();
        state.replyText = emptyLineReply;
        turn.replyChosen = true;
        return TypedLine::Empty;
    }
    if (upperCasedLine == state.lastInput) {
        turn.workingText = upperCasedLine;
        state.replyText = repeatReply;
        turn.replyChosen = true;
        return TypedLine::Repeat;
    }

    state.lastInput = upperCasedLine;
    // The last character goes whatever it is (the user is told to end each
    // entry with a full stop or a question mark). The turn reads its line
    // into the working text, which is then moved along by one in place, a
    // blank put before and after; a line handed over apart is copied first.
    Text& text = turn.workingText;
    if (&text != &upperCasedLine) setText(text, upperCasedLine.data(), upperCasedLine.size());
    const std::size_t n = text.size();
    text.push_back(' ');
    std::memmove(&text[1], text.data(), n - 1);
    text[0] = ' ';
    return TypedLine::Accepted;
}

}  // namespace volmi
