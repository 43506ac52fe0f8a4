#pragma once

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
    const char* prefix;
    const char* suffix;
    bool keepsMemory;  // the rest phrase may become the memory phrase
};

constexpr int ReplyGroupCount = 41;

// Row of reply group g is replyRows[g - 1].
extern const ReplyRow replyRows[ReplyGroupCount];
extern const char* const unknownGroupReply;
extern const char* const apologyReplies[4];

// Fallback replies of a turn without a keyword.
struct MemoryReply {
    const char* prefix;  // the memory phrase follows, with its own leading blank
    const char* suffix;
};
extern const MemoryReply memoryReplies[3];
extern const char* const genericReplies[4];

// Replies given before the engine stages run.
extern const char* const emptyLineReply;  // to an empty line
extern const char* const repeatReply;     // to the last accepted line typed again
// The first reply, to the name the user gives: prefix, name, suffix.
struct GreetingReply {
    const char* prefix;
    const char* suffix;
};
extern const GreetingReply greetingReply;

}  // namespace volmi
