// Once a reply is chosen (an empty line, a repeat, a fallback reply), the
// later stages of the turn leave everything as it is. The turn below would
// be changed by each stage that ran: conjugation would turn I and MY, the
// scan would find COMPUTER, the stripping would drop the marker and the
// reply would be composed and remembered.
#include <gtest/gtest.h>

#include <functional>

#include "conversation.h"
#include "engine/keyword_scan.h"
#include "engine/reply_composition.h"

namespace volmi {
namespace {

using testing::Conversation;

struct StageCase {
    const char* name;
    std::function<void(ConversationState&, TurnState&)> run;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class TurnWithReplyChosen : public ::testing::TestWithParam<StageCase> {};

TEST_P(TurnWithReplyChosen, IsLeftAsItWas) {
    Conversation conversation;
    conversation.state.replyText = "PLEASE GO ON.";
    conversation.turn =
        TurnState{" I AM MY COMPUTER ", true, 14, " YOUR* LONG REST PHRASE", "YOUR*"};
    const TurnState before = conversation.turn;
    const RandomSource random = conversation.state.random;

    GetParam().run(conversation.state, conversation.turn);

    EXPECT_EQ(conversation.turn.workingText, before.workingText);
    EXPECT_TRUE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.turn.replyGroup, before.replyGroup);
    EXPECT_EQ(conversation.turn.restPhrase, before.restPhrase);
    EXPECT_EQ(conversation.turn.matchedKeyword, before.matchedKeyword);
    EXPECT_EQ(conversation.state.replyText, "PLEASE GO ON.");
    EXPECT_EQ(conversation.state.memoryPhrase, "");
    EXPECT_TRUE(conversation.state.random.generator == random.generator);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TurnWithReplyChosen,
    ::testing::Values(
        StageCase{"conjugate", [](ConversationState& s, TurnState& t) { conjugate(s, t); }},
        StageCase{"scanKeywords", [](ConversationState& s, TurnState& t) { scanKeywords(s, t); }},
        StageCase{"stripMarkers", [](ConversationState&, TurnState& t) { stripMarkers(t); }},
        StageCase{"composeReply", [](ConversationState& s, TurnState& t) { composeReply(s, t); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace volmi
