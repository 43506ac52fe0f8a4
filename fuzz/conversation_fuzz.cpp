// A whole conversation from arbitrary bytes. The input is
//   4 bytes   the seed of the random source (little-endian),
//   8 bytes   a value u for choiceFromUniform, 2 bytes its n,
//   the rest  typed lines split on LF, each cut to 255 bytes,
// missing header bytes counting as zero. Every line goes through a turn as
// the program takes it (upper-cased, takeTypedLine, the four stages), and
// each turn's reply is checked against the forms the reply table allows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/random_source.h"
#include "engine/reply_texts.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/turn_state.h"
#include "engine/typed_line.h"
#include "fuzz/fuzz_check.h"

namespace volmi::fuzz {
namespace {

constexpr std::size_t MaxTypedLength = 255;
constexpr std::size_t MemoryThreshold = 11;  // a kept phrase is longer than this

// Reads the input's header bytes, zero past its end.
class HeaderReader {
public:
    HeaderReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t take(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i, ++used_) {
            const std::uint64_t byte = used_ < size_ ? data_[used_] : 0;
            value |= byte << (8 * i);
        }
        return value;
    }
    std::size_t used() const { return used_ < size_ ? used_ : size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// A value in [0, 1): the raw double when it is one, else 53 of its bits.
double uniformFrom(std::uint64_t bits) {
    double raw = 0;
    std::memcpy(&raw, &bits, sizeof raw);
    if (raw >= 0.0 && raw < 1.0) return raw;
    return static_cast<double>(bits >> 11) / 9007199254740992.0;
}

void checkDraws(std::uint64_t uBits, unsigned nBits, unsigned seed) {
    const int n = 1 + static_cast<int>(nBits);  // 1..65536
    const int fromU = choiceFromUniform(uniformFrom(uBits), n);
    require(fromU >= 1 && fromU <= n, "choiceFromUniform within 1..n");
    // The largest value below 1 is the edge where rounding could give n + 1.
    require(choiceFromUniform(0.0, n) == 1, "choiceFromUniform(0, n) is 1");
    require(choiceFromUniform(0x1.fffffffffffffp-1, n) == n, "choiceFromUniform just below 1 is n");

    RandomSource random;
    seedRandomWith(random, seed);
    for (int size : {1, 3, 4, 5, n}) {
        const int d = drawChoice(random, size);
        require(d >= 1 && d <= size, "drawChoice within 1..n");
    }
}

bool startsWith(const Text& text, std::string_view head) {
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}
bool endsWith(const Text& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What a reply holds between its row's prefix and suffix, or false when it
// does not have that frame.
bool middleOf(const Text& reply, const ReplyRow& row, Text& middle) {
    const std::string_view prefix = row.prefix;
    const std::string_view suffix = row.suffix;
    if (reply.size() < prefix.size() + suffix.size()) return false;
    if (!startsWith(reply, prefix) || !endsWith(reply, suffix)) return false;
    middle = reply.substr(prefix.size(), reply.size() - prefix.size() - suffix.size());
    return true;
}

// The marker rule on an independent footing: one pass over the original
// positions; of two markers side by side only the first goes.
Text withoutMarkers(const Text& raw) {
    Text out;
    bool skippedLast = false;
    for (char c : raw) {
        const bool marker = c == '@' || c == '*';
        if (marker && !skippedLast) {
            skippedLast = true;
            continue;
        }
        out += c;
        skippedLast = false;
    }
    return out;
}

// The first keyword of the table that occurs in the text, or null.
const KeywordEntry* firstKeywordIn(const KeywordTable& keywords, const Text& text,
                                   std::size_t& at) {
    for (const KeywordEntry& entry : keywords) {
        at = text.find(entry.keyword);
        if (at != Text::npos) return &entry;
    }
    return nullptr;
}

bool isOneOf(const Text& reply, const std::string_view* texts, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (reply == texts[i]) return true;
    }
    return false;
}

void checkFallbackTurn(const ConversationState& state, const TurnState& turn,
                       const Text& memoryBefore) {
    std::size_t at = 0;
    require(firstKeywordIn(state.keywords, turn.workingText, at) == nullptr,
            "a fallback turn has no keyword");
    require(state.memoryPhrase == memoryBefore, "a fallback turn keeps the memory phrase");
    const Text& reply = state.replyText;
    if (isOneOf(reply, genericReplies, 4)) return;
    require(!state.memoryPhrase.empty(), "a memory reply needs a memory phrase");
    bool isMemoryReply = false;
    for (const MemoryReply& form : memoryReplies) {
        isMemoryReply =
            isMemoryReply || reply == Text(form.prefix) + state.memoryPhrase + Text(form.suffix);
    }
    require(isMemoryReply, "a fallback reply is generic or a memory reply");
}

void checkKeywordTurn(const ConversationState& state, const TurnState& turn,
                      const Text& memoryBefore) {
    std::size_t at = 0;
    const KeywordEntry* entry = firstKeywordIn(state.keywords, turn.workingText, at);
    require(entry != nullptr, "a keyword turn has a keyword");
    require(turn.matchedKeyword == entry->keyword, "the first keyword in table order wins");
    require(turn.replyGroup == entry->replyGroup, "the reply group is the keyword's");
    require(turn.replyGroup >= 1 && turn.replyGroup <= ReplyGroupCount, "the reply group is 1..41");

    // The rest phrase: after the keyword's leftmost occurrence, less the final blank.
    Text raw = turn.workingText.substr(at + entry->keyword.size());
    if (!raw.empty()) raw.pop_back();
    const Text rest = withoutMarkers(raw);

    const ReplyRow& row = replyRows[turn.replyGroup - 1];
    const Text& reply = state.replyText;
    Text middle;
    switch (row.form) {
        case ReplyForm::Fixed: require(reply == row.prefix, "a fixed reply is its text"); break;
        case ReplyForm::EchoRest:
            require(middleOf(reply, row, middle) && middle == rest,
                    "an echo reply frames the rest phrase");
            break;
        case ReplyForm::EchoKeyword:
            require(middleOf(reply, row, middle) && middle == turn.matchedKeyword,
                    "a keyword echo frames the matched keyword");
            break;
        case ReplyForm::EchoFeeling:
            require(middleOf(reply, row, middle), "a feeling echo has its frame");
            require(!middle.empty() && middle[0] == ' ' && endsWith(turn.matchedKeyword, middle),
                    "the feeling word is the keyword's tail with its leading blank");
            require(middle.find_first_of("@*") == Text::npos, "the feeling word holds no marker");
            break;
        case ReplyForm::RandomApology:
            require(isOneOf(reply, apologyReplies, 4), "an apology is one of the four");
            break;
    }
    if (row.keepsMemory && rest.size() > MemoryThreshold) {
        require(state.memoryPhrase == rest, "a long rest phrase becomes the memory phrase");
    } else {
        require(state.memoryPhrase == memoryBefore,
                "the memory phrase changes only by a long rest phrase");
    }
}

void takeTurn(ConversationState& state, TurnState& turn, std::string_view typed) {
    const Text line = upperCased(Text(typed.substr(0, MaxTypedLength)));
    const Text memoryBefore = state.memoryPhrase;
    const Text lastBefore = state.lastInput;

    const TypedLine kind = takeTypedLine(state, turn, line);
    if (kind == TypedLine::Quit) {
        require(!turn.replyChosen, "QUIT leaves no reply chosen");
        return;
    }
    if (kind != TypedLine::Accepted) {
        require(turn.replyChosen, "an empty or repeated line is answered at once");
        require(state.lastInput == lastBefore, "an empty or repeated line is not the last input");
        require(state.memoryPhrase == memoryBefore,
                "an empty or repeated line keeps the memory phrase");
        return;
    }

    require(state.lastInput == line, "an accepted line becomes the last input");
    const Text& working = turn.workingText;
    require(working.size() >= 2 && working.size() <= MaxTypedLength + 1,
            "the working text is 2..256 characters");
    require(working.front() == ' ' && working.back() == ' ',
            "the working text has a blank at each end");
    require(working.compare(1, working.size() - 2, line, 0, line.size() - 1) == 0,
            "the working text is the line less its last character");

    runEngineStages(state, turn);
    if (turn.replyChosen) {
        checkFallbackTurn(state, turn, memoryBefore);
    } else {
        checkKeywordTurn(state, turn, memoryBefore);
    }
    require(state.memoryPhrase.empty() || state.memoryPhrase.size() > MemoryThreshold,
            "the memory phrase is empty or longer than 11 characters");
}

}  // namespace
}  // namespace volmi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace volmi;
    fuzz::HeaderReader header(data, size);
    const auto seed = static_cast<unsigned>(header.take(4));
    const std::uint64_t uBits = header.take(8);
    const auto nBits = static_cast<unsigned>(header.take(2));
    fuzz::checkDraws(uBits, nBits, seed);

    ConversationState state;
    TurnState turn;
    loadTables(state.conjugations, state.keywords, state.keywordIndex);
    seedRandomWith(state.random, seed);

    std::string_view rest(reinterpret_cast<const char*>(data) + header.used(),
                          size - header.used());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        fuzz::takeTurn(state, turn, rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
