#pragma once
#include <vector>

#include "engine/text.h"

namespace volmi {

struct ConversationState;

constexpr int ConjugationTextCount = 28;  // two texts per conjugation entry
constexpr int KeywordCount = 82;

struct ConjugationEntry {
    Text from;
    Text to;
};
using ConjugationTable = std::vector<ConjugationEntry>;

struct KeywordEntry {
    Text keyword;
    int replyGroup;
};
using KeywordTable = std::vector<KeywordEntry>;

// Fills conjugations and keywords from the built-in table data.
void loadTables(ConversationState& state);

}  // namespace volmi
