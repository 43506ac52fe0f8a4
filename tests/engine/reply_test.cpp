/*
 * Checks the words of the reply, both from a typed line through all the stages and from turns
 * filled in by hand. The stages leave a group, a rest phrase and a matched keyword in the turn,
 * and composeReply builds state.replyText from them. The hand-made turns set those fields
 * directly, which reaches combinations that a typed line need not produce.
 */
#include <gtest/gtest.h>

#include "conversation.h"
#include "engine/reply_composition.h"
#include "tests/support/case_name.h"

namespace volmi {
namespace {

using testing::Conversation;

struct ReplyCase {
    const char* typed;
    int group;
    const char* reply;
};

class EndToEnd : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(EndToEnd, TypedLineGivesGroupAndReply) {
    Conversation conversation;
    // Each case has a Conversation of its own, so no line can be taken for a repeat of an earlier
    // case. A line that is not accepted already has its answer and would not test the composition.
    ASSERT_EQ(conversation.take(GetParam().typed), TypedLine::Accepted);
    runEngineStages(conversation.state, conversation.turn);
    ASSERT_FALSE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.turn.replyGroup, GetParam().group);
    EXPECT_EQ(conversation.state.replyText, GetParam().reply);
}

// A rest phrase mostly brings its own leading blank. "Are you sure?" leaves " SURE", set between
// "WHETHER I AM" and " OR NOT?". After a keyword that ends in a blank, such as " ARE ", the rest
// is "NICE" and the words before it must supply the blank.
INSTANTIATE_TEST_SUITE_P(
    Replies, EndToEnd,
    ::testing::Values(
        ReplyCase{"I am sad.", 35, "I AM SORRY TO HEAR YOU ARE SAD."},
        ReplyCase{"I'm sad.", 35, "I AM SORRY TO HEAR YOU ARE SAD."},
        ReplyCase{"I am sad today.", 35, "I AM SORRY TO HEAR YOU ARE SAD."},
        ReplyCase{"I'm glad.", 36, "HOW HAVE I HELPED YOU TO BE GLAD?"},
        ReplyCase{"I am very happy.", 38, "IS IT BECAUSE YOU ARE VERY HAPPY THAT YOU CAME TO ME?"},
        ReplyCase{"Everybody hates me.", 9, "REALLY, EVERYBODY?"},
        ReplyCase{"No one loves me.", 9, "REALLY, NO ONE?"},
        ReplyCase{"I dreamed about cats.", 6, "REALLY,  ABOUT CATS?"},
        ReplyCase{"My dog is sick.", 14, "YOUR DOG IS SICK."},
        ReplyCase{"That is my car.", 14, "YOUR CAR."},
        ReplyCase{"If I were rich.", 8, "DO YOU THINK IT'S LIKELY THAT IF YOU WAS RICH?"},
        ReplyCase{"They are nice.", 17, "DID YOU THINK THEY MIGHT NOT BE NICE?"},
        ReplyCase{"Are you sure?", 16, "WHY ARE YOU INTERESTED IN WHETHER I AM SURE OR NOT?"},
        ReplyCase{"Can you help me?", 20, "YOU BELIEVE I CAN HELP YOU, DON'T YOU?"},
        ReplyCase{"You're nice.", 26, "WHAT MAKES YOU THING I AM NICE?"},
        ReplyCase{"Do you remember me?", 5, "DID YOU THINK I WOULD FORGET YOU?"},
        ReplyCase{"Do I remember you?", 4, "DO YOU OFTEN THINK OF I?"},
        ReplyCase{"I want a new car.", 34, "WHAT WOULD IT MEAN TO YOU IF YOU GOT A NEW CAR?"},
        ReplyCase{"I don't know.", 40, "DON'T YOU REALLY KNOW?"},
        ReplyCase{"Because it is.", 19, "IS THAT THE REAL REASON"},
        // Keyword at the end: prefix and suffix meet.
        ReplyCase{"I can't.", 39, "HOW DO YOU KNOW YOU CAN'T?"},
        ReplyCase{"Are you?", 16, "WHY ARE YOU INTERESTED IN WHETHER I AM OR NOT?"},
        // Groups whose forms the table above does not reach otherwise.
        ReplyCase{"Can I go?", 21, "WHETHER OR NOT YOU CAN GO DEPENDS ON YOU MORE THAN ON ME."},
        ReplyCase{"Was I wrong?", 10, "WHAT IF YOU WERE WRONG?"},
        ReplyCase{"Were you there?", 12, "WOULD YOU LIKE TO BELIEVE I WAS THERE?"},
        ReplyCase{"Am I ill?", 18, "DO YOU BELIEVE YOU ARE ILL?"},
        ReplyCase{"Your name is odd.", 2, "I AM NOT INTERESTED IN NAMES."},
        ReplyCase{"Why is your hat red?", 29, "WHY ARE YOU CONCERNED OVER MY HAT RED?"},
        ReplyCase{"I'm hurt.", 38, "IS IT BECAUSE YOU ARE HURT THAT YOU CAME TO ME?"},
        ReplyCase{"I feel sad.", 41, "TELL ME MORE ABOUT SUCH FEELINGS."}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

TEST(FeelingWord, IsWhatFollowsTheMarkedPrefixOfEveryGroup35And36Keyword) {
    Conversation conversation;
    for (const KeywordEntry& entry : conversation.state.keywords) {
        if (entry.replyGroup != 35 && entry.replyGroup != 36) continue;
        const bool sorry = entry.replyGroup == 35;
        const Text& keyword = entry.keyword;
        // Takes the last word with its blank: "YOU@ ARE@ SAD" gives " SAD". Every keyword of these
        // two groups needs a blank in it, or rfind returns npos and substr throws.
        const Text feeling = keyword.substr(keyword.rfind(' '));
        // This rest phrase must not show up in the reply, since the feeling has to come from the
        // keyword.
        conversation.turn = TurnState{"", false, entry.replyGroup, " WHATEVER FOLLOWED", keyword};
        composeReply(conversation.state, conversation.turn);
        EXPECT_EQ(conversation.state.replyText,
                  (sorry ? "I AM SORRY TO HEAR YOU ARE" : "HOW HAVE I HELPED YOU TO BE") + feeling +
                      (sorry ? "." : "?"))
            << keyword;
    }
}

// Without "@" or "*" nothing shows where a feeling word would start, so the rest phrase is used
// instead: "ARE" is followed by " TODAY" and the period.
TEST(FeelingWord, LeavesTheRestPhraseWhenTheKeywordCarriesNoMarker) {
    Conversation conversation;
    conversation.turn = TurnState{"", false, 35, " TODAY", "SAD"};
    composeReply(conversation.state, conversation.turn);
    EXPECT_EQ(conversation.state.replyText, "I AM SORRY TO HEAR YOU ARE TODAY.");
}

// Tries values on both sides of the groups used above, whose highest is 41. A new Conversation for
// each keeps the reply to one group from passing as the reply to the next.
TEST(ComposeReply, AnUnknownGroupAsksAboutComputers) {
    for (int group : {0, 42, -1}) {
        Conversation conversation;
        conversation.turn = TurnState{"", false, group, " REST", "KEY"};
        composeReply(conversation.state, conversation.turn);
        EXPECT_EQ(conversation.state.replyText, "DO COMPUTERS WORRY YOU?") << group;
    }
}

}  // namespace
}  // namespace volmi
