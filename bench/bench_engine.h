#pragma once
#include <string>
#include <vector>

#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/random_source.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/turn_state.h"
#include "engine/typed_line.h"

namespace volmi::bench {

// The engine as a turn drives it: a typed line taken by takeTypedLine, then
// conjugation, keyword scan, marker stripping and reply composition.
struct Engine {
    ConversationState state;
    TurnState turn;

    Engine() {
        loadTables(state.conjugations, state.keywords, state.keywordIndex);
        seedRandomWith(state.random, 1);
    }

    void take(const Text& upperCasedLine) {
        takeTypedLine(state, turn, upperCasedLine);
        runEngineStages(state, turn);
    }
};

// Lines are upper-cased beforehand, as the line editor hands them over.
inline std::vector<Text> upperCasedAll(const std::vector<std::string>& lines) {
    std::vector<Text> result;
    result.reserve(lines.size());
    for (const std::string& line : lines) result.push_back(upperCased(line));
    return result;
}

// The same line twice in a row would be answered as a repeat without any
// stage running; a line and its copy with another final character (which
// the turn drops) differ as typed lines and give the same working text.
inline std::vector<Text> withTwoEndings(const std::string& line) {
    Text other = line;
    other.back() = other.back() == '.' ? '?' : '.';
    return {upperCased(line), upperCased(other)};
}

// Whether a line, as typed, finds no keyword (a fallback reply answers it).
inline bool givesNoKeyword(const std::string& line) {
    Engine engine;
    engine.take(upperCased(line));
    return engine.turn.replyChosen;
}

}  // namespace volmi::bench
