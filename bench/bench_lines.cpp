#include "bench_lines.h"

#include <cstddef>
#include <sstream>

#include "engine/conversation_state.h"
#include "engine/tables.h"

namespace volmi::bench {
namespace {

// Keyword prefixes that stop short of a keyword and are no conjugation
// word: they pass the first-byte test of many keywords and then differ.
const char* const nearMisses[] = {
    "COMPUTE", "MACHIN", "EVERY",  "NOBOD",  "ALWAY",   "BECAUS", "CERTAIN", "HELL", "MAYB",
    "PERHAP",  "SORR",   "DEUTSC", "ESPANO", "ITALIAN", "YE",     "WHA",     "WHE",  "YOUD",
};

// Words fills `length` characters with near misses; the result never ends
// in a blank and is cut at a word's end, blanks making up the rest.
std::string nearMissFiller(std::size_t length) {
    std::string filler;
    for (std::size_t i = 0;; ++i) {
        const std::string word = nearMisses[i % std::size(nearMisses)];
        const std::size_t grown = filler.size() + (filler.empty() ? 0 : 1) + word.size();
        if (grown > length) break;
        if (!filler.empty()) filler += ' ';
        filler += word;
    }
    return filler + std::string(length - filler.size(), ' ');
}

// The typed word that conjugation turns into a keyword's word.
std::string typedWordFor(const std::string& word) {
    if (word == "YOU@") return "I";
    if (word == "I") return "YOU";
    if (word == "YOU") return "ME";
    if (word == "YOUR*") return "MY";
    if (word == "MY") return "YOUR";
    if (word == "YOU'RE*") return "I'M";
    if (word == "I'M") return "YOU'RE";
    if (word == "ARE@") return "AM";
    return word;
}

std::string typedPhraseFor(const std::string& keyword) {
    std::istringstream words(keyword);
    std::string phrase;
    int typedIs = 0;
    for (std::string word; words >> word;) {
        if (!phrase.empty()) phrase += ' ';
        phrase += typedWordFor(word);
        if (word == "YOU@") ++typedIs;
    }
    // Each I that becomes YOU@ pushes the rest three characters on; a second
    // I at the very end would then lie past the scan's last position and stay
    // I. A short word after it keeps it within reach.
    for (int i = 1; i < typedIs; ++i) phrase += " SO";
    return phrase;
}

}  // namespace

const std::vector<std::string>& typicalSentences() {
    static const std::vector<std::string> sentences = {
        "I am sad.",
        "My dad and my mom.",
        "I'm sure you're right.",
        "You were there.",
        "Me, myself and I.",
        "I want a new car.",
        "Give me a break, tell me.",
        "Mommy is here.",
        "Are you a computer?",
        "Her eyes are blue.",
        "Can it rain?",
        "Tell you.",
        "My dog is sick.",
        "It rains.",
        "My cat is ill.",
        "Do you remember me?",
        "I dreamed about cats.",
        "Everybody hates me.",
        "No one loves me.",
        "If I were rich.",
        "Because it is.",
        "I feel I am lost.",
        "I don't know.",
        "Maybe, maybe not.",
        "My mother is kind.",
        "I'm tired.",
        "Can you help me?",
        "They are nice.",
        "Somewhat odd thing.",
        "That is my car.",
        "I am very happy.",
        "Oh no it is so.",
    };
    return sentences;
}

std::string lineOfTableWords() {
    // Every word here is replaced, and none of the results makes a keyword.
    const std::string cycle = "I ME MOM DAD AM WERE MYSELF YOURSELF ";
    // A " I " near the end would lie past the scan's last position once the
    // earlier ones have grown, and stay a keyword; the tail goes without it.
    const std::string tail = "ME MOM DAD AM WERE MYSELF YOURSELF ";
    std::string line;
    while (line.size() + cycle.size() < LongestTypedLine) line += cycle;
    line += tail;
    line.resize(LongestTypedLine - 1);
    while (line.back() != ' ') line.pop_back();  // no cut word at the end
    line.resize(LongestTypedLine - 1, ' ');
    return line + ".";
}

std::string lineWithoutKeyword() { return nearMissFiller(LongestTypedLine - 1) + "."; }

std::vector<std::string> keywordAtEndLines() {
    ConversationState state;
    loadTables(state.conjugations, state.keywords, state.keywordIndex);
    std::vector<std::string> lines;
    for (const KeywordEntry& entry : state.keywords) {
        const std::string phrase = typedPhraseFor(entry.keyword);
        lines.push_back(nearMissFiller(LongestTypedLine - phrase.size() - 2) + " " + phrase + ".");
    }
    return lines;
}

std::string lineWithKeywordPairs(const std::function<bool(const std::string&)>& givesNoKeyword) {
    const auto typedLine = [](const std::string& words) {
        return words + std::string(LongestTypedLine - 1 - words.size(), ' ') + ".";
    };
    ConversationState state;
    loadTables(state.conjugations, state.keywords, state.keywordIndex);
    std::string words;
    for (const KeywordEntry& entry : state.keywords) {
        const std::string& keyword = entry.keyword;
        for (std::string piece : {keyword.substr(0, keyword.size() - 1), keyword.substr(1)}) {
            while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
            while (!piece.empty() && piece.back() == ' ') piece.pop_back();
            if (piece.empty()) continue;
            const std::string longer = words.empty() ? piece : words + " " + piece;
            if (longer.size() < LongestTypedLine && givesNoKeyword(typedLine(longer)))
                words = longer;
        }
    }
    return typedLine(words);
}

}  // namespace volmi::bench
