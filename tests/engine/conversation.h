#pragma once
#include <string>

#include "engine/conjugation.h"
#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/random_source.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/turn_state.h"
#include "engine/typed_line.h"

namespace volmi::testing {

// A loaded, seeded engine that takes typed lines the way a turn does:
// upper-case, take the line, run the stages.
struct Conversation {
    ConversationState state;
    TurnState turn;

    explicit Conversation(unsigned seed = 1) {
        loadTables(state.conjugations, state.keywords, state.keywordIndex);
        seedRandomWith(state.random, seed);
    }

    TypedLine take(const std::string& typed) {
        return takeTypedLine(state, turn, upperCased(typed));
    }

    const Text& say(const std::string& typed) {
        take(typed);
        runEngineStages(state, turn);
        return state.replyText;
    }

    const Text& conjugated(const std::string& typed) {
        take(typed);
        conjugate(state, turn);
        return turn.workingText;
    }
};

// The first seed from 1 on whose first draw, of the given size, gives the
// wanted choice.
inline unsigned seedGiving(int n, int choice) {
    for (unsigned seed = 1;; ++seed) {
        RandomSource random;
        seedRandomWith(random, seed);
        if (drawChoice(random, n) == choice) return seed;
    }
}

// The first seed from 1 on whose first two draws, of the given sizes, give
// the wanted choices.
inline unsigned seedGiving(int n1, int choice1, int n2, int choice2) {
    for (unsigned seed = 1;; ++seed) {
        RandomSource random;
        seedRandomWith(random, seed);
        if (drawChoice(random, n1) == choice1 && drawChoice(random, n2) == choice2) return seed;
    }
}

}  // namespace volmi::testing
