#include "engine/reply_composition.h"

#include <cstddef>

#include "engine/conversation_state.h"
#include "engine/keyword_scan.h"
#include "engine/reply_texts.h"
#include "engine/turn_state.h"

namespace volmi {
namespace {

// The last `count` characters of the keyword; none when count is below 1.
void takeKeywordTail(const Text& keyword, std::ptrdiff_t count, Text& out) {
    const auto size = static_cast<std::ptrdiff_t>(keyword.size());
    if (count <= 0) {
        out.clear();
    } else {
        const std::ptrdiff_t start = count >= size ? 0 : size - count;
        setText(out, keyword.data() + start, keyword.size() - static_cast<std::size_t>(start));
    }
}

bool hasCharAt(const Text& text, std::size_t index, char c) {
    return index < text.size() && text[index] == c;
}

// The feeling word of a "YOU@ ARE@ ..." or "YOU'RE* ..." keyword, with its
// leading blank, takes the rest phrase's place; what the user wrote after
// the feeling is not echoed.
void replaceRestByFeelingWord(TurnState& turn) {
    const Text& keyword = turn.matchedKeyword;
    const auto length = static_cast<std::ptrdiff_t>(keyword.size());
    if (hasCharAt(keyword, 3, '@')) takeKeywordTail(keyword, length - 9, turn.restPhrase);
    if (hasCharAt(keyword, 6, '*')) takeKeywordTail(keyword, length - 7, turn.restPhrase);
}

void setEcho(Text& reply, const ReplyRow& row, const Text& middle) {
    setText(reply, row.prefix);
    reply += middle;
    reply += row.suffix;
}

}  // namespace

void composeReply(ConversationState& state, TurnState& turn) {
    if (turn.replyChosen) return;
    const int group = turn.replyGroup;
    if (group < 1 || group > ReplyGroupCount) {
        state.replyText = unknownGroupReply;
        return;
    }

    const ReplyRow& row = replyRows[group - 1];
    switch (row.form) {
        case ReplyForm::Fixed: setText(state.replyText, row.prefix); break;
        case ReplyForm::EchoRest: setEcho(state.replyText, row, turn.restPhrase); break;
        case ReplyForm::EchoKeyword: setEcho(state.replyText, row, turn.matchedKeyword); break;
        case ReplyForm::EchoFeeling:
            replaceRestByFeelingWord(turn);
            setEcho(state.replyText, row, turn.restPhrase);
            break;
        case ReplyForm::RandomApology:
            setText(state.replyText, apologyReplies[drawChoice(state.random, 4) - 1]);
            break;
    }
    if (row.keepsMemory) rememberPhrase(state, turn);
}

}  // namespace volmi
