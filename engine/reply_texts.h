#pragma once
#include <string_view>

namespace volmi {

// How a reply group builds its reply from the turn.
enum class ReplyForm {
    Fixed,          // the prefix alone
    EchoRest,       // prefix, rest phrase, suffix
    EchoKeyword,    // prefix, matched keyword, suffix
    EchoFeeling,    // prefix, feeling word of the matched keyword, suffix
    RandomApology,  // one of the apology replies, drawn
};

struct ReplyRow {
    ReplyForm form;
    std::string_view prefix;
    std::string_view suffix;
    bool keepsMemory;  // the rest phrase may become the memory phrase
};

constexpr int ReplyGroupCount = 41;

// Row of reply group g is replyRows[g - 1].
extern const ReplyRow replyRows[ReplyGroupCount];
extern const std::string_view unknownGroupReply;
extern const std::string_view apologyReplies[4];

// Fallback replies of a turn without a keyword.
struct MemoryReply {
    std::string_view prefix;  // the memory phrase follows, with its own leading blank
    std::string_view suffix;
};
extern const MemoryReply memoryReplies[3];
extern const std::string_view genericReplies[4];

// Replies given before the engine stages run.
extern const std::string_view emptyLineReply;  // to an empty line
extern const std::string_view repeatReply;     // to the last accepted line typed again
// The first reply, to the name the user gives: prefix, name, suffix.
struct GreetingReply {
    std::string_view prefix;
    std::string_view suffix;
};
extern const GreetingReply greetingReply;

}  // namespace volmi
