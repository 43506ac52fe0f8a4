#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "engine/conjugation.h"
#include "engine/conversation_state.h"
#include "engine/engine_stages.h"
#include "engine/keyword_scan.h"
#include "engine/random_source.h"
#include "engine/tables.h"
#include "engine/turn_state.h"
#include "engine/typed_line.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace volmi {
namespace {

// A long line with no keyword, whose words are long enough that a copy of
// any keyword or conjugation text could not stay in a short string.
std::string longLineWithoutKeyword() {
    std::string line;
    while (line.size() < 240) line += "XYLOPHONES QUARTZ JUMBLE ";
    return line + ".";
}

TEST(Allocation, ScansAllocateNothingPerPosition) {
    ConversationState state;
    loadTables(state.conjugations, state.keywords, state.keywordIndex);
    seedRandomWith(state.random, 1);
    TurnState turn;
    const std::string line = longLineWithoutKeyword();

    // A first turn gives every text the room it needs.
    takeTypedLine(state, turn, line);
    runEngineStages(state, turn);

    turn.workingText.assign(" ");
    turn.workingText.append(line, 0, line.size() - 1);
    turn.workingText.push_back(' ');
    turn.replyChosen = false;
    state.replyText.reserve(80);  // the fallback reply may be longer than the first one
    const long before = allocations;
    conjugate(state, turn);
    scanKeywords(state, turn);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_TRUE(turn.replyChosen);
}

}  // namespace
}  // namespace volmi
