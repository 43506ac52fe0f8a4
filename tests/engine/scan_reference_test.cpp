// The scans search occurrence by occurrence; here they are held against the
// plain rule, which compares at every position, over many random lines.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "conversation.h"
#include "engine/conjugation.h"
#include "engine/keyword_scan.h"
#include "engine/text_match.h"

namespace volmi {
namespace {

using testing::Conversation;

bool comparesEqualAt(const Text& text, std::size_t p, const Text& pattern) {
    return p <= text.size() && text.size() - p >= pattern.size() &&
           text.compare(p, pattern.size(), pattern) == 0;
}

// Every position from the first to the last one fixed before the entry.
Text conjugatedByRule(const ConjugationTable& table, Text text) {
    for (const ConjugationEntry& entry : table) {
        if (text.size() < entry.from.size()) continue;
        const std::size_t last = text.size() - entry.from.size();
        for (std::size_t p = 0; p <= last; ++p) {
            if (comparesEqualAt(text, p, entry.from)) text.replace(p, entry.from.size(), entry.to);
        }
    }
    return text;
}

struct Found {
    std::size_t entry;  // KeywordCount when nothing occurs
    std::size_t position;
};

Found keywordByRule(const KeywordTable& table, const Text& text) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Text& keyword = table[i].keyword;
        if (text.size() < keyword.size()) continue;
        for (std::size_t p = 0; p <= text.size() - keyword.size(); ++p) {
            if (comparesEqualAt(text, p, keyword)) return {i, p};
        }
    }
    return {KeywordCount, 0};
}

// Table words, keyword pieces, markers and blanks, so that replacements,
// shared blanks, near misses and matches at both ends come up often.
std::string randomLine(std::mt19937& random) {
    static const char* const words[] = {
        "I",        "YOU",  "ME",    "MY",   "YOUR",   "MYSELF", "YOURSELF", "I'M",   "YOU'RE",
        "AM",       "WERE", "MOM",   "DAD",  "DREAMS", "ARE",    "CAN",      "WAS",   "FEEL",
        "SAD",      "NO",   "ONE",   "WHAT", "HOW",    "NAME",   "YES",      "EYES",  "COMPUTE",
        "COMPUTER", "YOU@", "YOUR*", "@",    "*",      "X",      ",",        "MOMMY", "ALIKE",
    };
    std::uniform_int_distribution<std::size_t> wordIndex(0, std::size(words) - 1);
    std::uniform_int_distribution<int> blanks(0, 3);
    std::uniform_int_distribution<std::size_t> length(1, 255);
    const std::size_t wanted = length(random);
    std::string line;
    while (line.size() < wanted) {
        line += words[wordIndex(random)];
        line.append(static_cast<std::size_t>(blanks(random) == 0 ? 2 : 1), ' ');
    }
    line.resize(wanted);
    return line;
}

// The search against a plain one, over every text of up to seven bytes of
// "A", "B" and blank, every pattern of up to four and every starting place:
// near misses side by side ("AAB" in "AAAB") and blanks first in either.
TEST(ScanReference, TheTextSearchFindsWhatAPlainSearchFinds) {
    const auto everyText = [](std::size_t longest) {
        std::vector<Text> texts{""};
        for (std::size_t at = 0; at < texts.size(); ++at) {
            if (texts[at].size() == longest) continue;
            for (const char c : {'A', 'B', ' '}) texts.push_back(texts[at] + c);
        }
        return texts;
    };
    const std::vector<Text> texts = everyText(7);
    for (const Text& pattern : everyText(4)) {
        if (pattern.empty()) continue;
        for (const Text& text : texts) {
            for (std::size_t from = 0; from <= text.size(); ++from) {
                ASSERT_EQ(findFrom(text, pattern, from), text.find(pattern, from))
                    << "'" << pattern << "' in '" << text << "' from " << from;
            }
        }
    }
}

TEST(ScanReference, ConjugationAndScanFollowThePositionByPositionRule) {
    std::mt19937 random(20240601);
    Conversation conversation;
    const ConversationState& state = conversation.state;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = randomLine(random) + ".";
        if (conversation.take(line) != TypedLine::Accepted) continue;
        const Text prepared = conversation.turn.workingText;

        conjugate(conversation.state, conversation.turn);
        const Text expectedText = conjugatedByRule(state.conjugations, prepared);
        ASSERT_EQ(conversation.turn.workingText, expectedText) << "typed: " << line;

        scanKeywords(conversation.state, conversation.turn);
        const Found found = keywordByRule(state.keywords, expectedText);
        if (found.entry == KeywordCount) {
            ASSERT_TRUE(conversation.turn.replyChosen) << "typed: " << line;
            continue;
        }
        const Text& keyword = state.keywords[found.entry].keyword;
        Text rest = expectedText.substr(found.position + keyword.size());
        if (!rest.empty()) rest.pop_back();
        ASSERT_FALSE(conversation.turn.replyChosen) << "typed: " << line;
        ASSERT_EQ(conversation.turn.matchedKeyword, keyword) << "typed: " << line;
        ASSERT_EQ(conversation.turn.restPhrase, rest) << "typed: " << line;
    }
}

}  // namespace
}  // namespace volmi
