/*
 * Pins down how many random draws a turn makes and of what sizes. The tests replay the draws on a
 * copy of the random source and compare the outcome with the reply and with where the generator
 * ends up. The fixture takes its seed from the test parameter, so the same bodies run for seeds 1
 * to 40, and a separate test shows that those seeds reach both fallback branches.
 */
#include <gtest/gtest.h>

#include "conversation.h"
#include "engine/reply_texts.h"

namespace volmi {
namespace {

using testing::Conversation;

// A copy of the conversation's random source taken before a turn tells what
// the turn's draws must have given, and how far the source must have moved.
class Draws : public ::testing::TestWithParam<unsigned> {
protected:
    Draws() : conversation(GetParam()) {}

    // Counting by nextUniform works because one drawChoice spends one value whatever its size. A
    // surplus or missing draw leaves the two generators in different states.
    void expectAdvancedBy(const RandomSource& before, int draws) {
        RandomSource expected = before;
        for (int i = 0; i < draws; ++i) nextUniform(expected);
        EXPECT_TRUE(conversation.state.random.generator == expected.generator)
            << draws << " draws expected";
    }

    Conversation conversation;
};

TEST_P(Draws, NoneForAKeywordReplyOutsideGroup31) {
    const RandomSource before = conversation.state.random;
    conversation.say("I am sad.");
    conversation.say("My dog is sick.");
    expectAdvancedBy(before, 0);
}

// The repeat is typed in another case because take() upper-cases the line, and it still counts as
// a repeat after the empty line in between.
TEST_P(Draws, NoneForAnEmptyOrRepeatedLine) {
    conversation.say("My dog is sick.");
    const TurnState afterKeyword = conversation.turn;
    const RandomSource before = conversation.state.random;

    EXPECT_EQ(conversation.say(""), "DO YOU HAVE A PROBLEM?");
    EXPECT_EQ(conversation.say("my DOG is sick."), "PLEASE DON'T REPEAT YOURSELF!");
    expectAdvancedBy(before, 0);
    EXPECT_EQ(conversation.state.memoryPhrase, " DOG IS SICK");
    EXPECT_EQ(conversation.turn.replyGroup, afterKeyword.replyGroup);
    EXPECT_EQ(conversation.turn.restPhrase, afterKeyword.restPhrase);
    EXPECT_EQ(conversation.turn.matchedKeyword, afterKeyword.matchedKeyword);
}

TEST_P(Draws, OneOfFourForGroup31) {
    RandomSource expected = conversation.state.random;
    const int apology = drawChoice(expected, 4);
    const RandomSource before = conversation.state.random;
    EXPECT_EQ(conversation.say("I am sorry."), apologyReplies[apology - 1]);
    EXPECT_EQ(conversation.turn.replyGroup, 31);
    expectAdvancedBy(before, 1);
}

TEST_P(Draws, OneOfFourWithoutAKeywordWhileTheMemoryIsEmpty) {
    RandomSource expected = conversation.state.random;
    const int generic = drawChoice(expected, 4);
    const RandomSource before = conversation.state.random;
    EXPECT_EQ(conversation.say("It rains."), genericReplies[generic - 1]);
    expectAdvancedBy(before, 1);
}

TEST_P(Draws, FiveThenThreeOrFourWithoutAKeywordOnceTheMemoryIsSet) {
    conversation.say("My dog is sick.");
    RandomSource expected = conversation.state.random;
    const RandomSource before = conversation.state.random;
    const Text& reply = conversation.say("It rains.");

    // The order of draws matters: 4 or 5 out of 5 picks the memory and then a draw of 3, while 1
    // to 3 picks a generic reply and then a draw of 4.
    if (drawChoice(expected, 5) >= 4) {
        const MemoryReply& memory = memoryReplies[drawChoice(expected, 3) - 1];
        EXPECT_EQ(reply, Text(memory.prefix) + " DOG IS SICK" + Text(memory.suffix));
    } else {
        EXPECT_EQ(reply, genericReplies[drawChoice(expected, 4) - 1]);
    }
    expectAdvancedBy(before, 2);
}

// Enough seeds that both branches of the draw of 5 and every choice of the
// second draw occur, so a draw of the wrong size shows.
INSTANTIATE_TEST_SUITE_P(Seeds, Draws, ::testing::Range(1u, 41u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

TEST(DrawsCover, BothFallbackBranchesWithinTheSeedsUsed) {
    int memoryBranch = 0;
    for (unsigned seed = 1; seed < 41; ++seed) {
        RandomSource random;
        seedRandomWith(random, seed);
        if (drawChoice(random, 5) >= 4) ++memoryBranch;
    }
    // Two choices in five lead to the memory, so about 16 of the 40 seeds are expected; the bounds
    // accept 6 to 34.
    EXPECT_GT(memoryBranch, 5);
    EXPECT_LT(memoryBranch, 35);
}

}  // namespace
}  // namespace volmi
