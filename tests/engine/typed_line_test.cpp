/*
 * Checks how a typed line is sorted into quit, empty, repeat or accepted, and what each outcome
 * leaves in the state and the turn. An accepted line is remembered whole in upper case, while the
 * working text gets it without its last character and with a blank on either side. Later lines are
 * compared with the remembered one, so several tests take more than one line in the same
 * conversation. The upper-casing that this rests on is tested by itself, byte by byte.
 */
#include <gtest/gtest.h>

#include "conversation.h"
#include "tests/support/case_name.h"

namespace volmi {
namespace {

using testing::Conversation;

TEST(TakeTypedLine, QuitAloneOnTheLineEndsAndChangesNothingElse) {
    for (const char* typed : {"quit", "Quit", "QUIT"}) {
        Conversation conversation;
        conversation.state.lastInput = "I AM SAD.";
        conversation.state.replyText = "PLEASE GO ON.";
        conversation.turn.workingText = " OLD ";
        // Set to true beforehand so that the clearing shows: replyChosen is the one thing that a
        // quit resets here.
        conversation.turn.replyChosen = true;
        EXPECT_EQ(conversation.take(typed), TypedLine::Quit) << typed;
        EXPECT_FALSE(conversation.turn.replyChosen);
        EXPECT_EQ(conversation.state.lastInput, "I AM SAD.");
        EXPECT_EQ(conversation.state.replyText, "PLEASE GO ON.");
        EXPECT_EQ(conversation.turn.workingText, " OLD ");
    }
}

TEST(TakeTypedLine, QuitWithAnythingAroundItIsAnOrdinaryLine) {
    // Only the bare word ends the run. Neither blanks nor a full stop are trimmed before the
    // comparison.
    for (const char* typed : {"QUIT.", " QUIT", "QUIT ", "QUIT NOW"}) {
        Conversation conversation;
        EXPECT_EQ(conversation.take(typed), TypedLine::Accepted) << typed;
    }
}

TEST(TakeTypedLine, AnEmptyLineIsAnsweredAndNotRemembered) {
    Conversation conversation;
    conversation.state.lastInput = "I AM SAD.";
    EXPECT_EQ(conversation.take(""), TypedLine::Empty);
    EXPECT_TRUE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.state.replyText, "DO YOU HAVE A PROBLEM?");
    // The remembered line must survive an empty one, or the same sentence typed again after it
    // would pass as new.
    EXPECT_EQ(conversation.state.lastInput, "I AM SAD.");
}

TEST(TakeTypedLine, ARepeatIsTheSameUpperCasedLineEveryTime) {
    Conversation conversation;
    EXPECT_EQ(conversation.take("I am sad."), TypedLine::Accepted);
    // Both spellings become "I AM SAD." before they are compared, so a difference in case alone is
    // still a repeat.
    EXPECT_EQ(conversation.take("i AM sad."), TypedLine::Repeat);
    EXPECT_TRUE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.state.replyText, "PLEASE DON'T REPEAT YOURSELF!");
    EXPECT_EQ(conversation.take("I AM SAD."), TypedLine::Repeat);
    // An empty line in between does not change what a line is compared with.
    EXPECT_EQ(conversation.take(""), TypedLine::Empty);
    EXPECT_EQ(conversation.take("I am sad."), TypedLine::Repeat);
    EXPECT_EQ(conversation.state.lastInput, "I AM SAD.");
}

TEST(TakeTypedLine, AnyOtherDifferenceIsNoRepeat) {
    // The last literal is split after \x82 because a hex escape takes in every hex digit that
    // follows, and the "d" would become part of it.
    for (const char* other : {"I am sad. ", "I am sad!", "I  am sad.",
                              "I am s\x82"
                              "d."}) {
        Conversation conversation;
        conversation.take("I am sad.");
        EXPECT_EQ(conversation.take(other), TypedLine::Accepted) << other;
        EXPECT_EQ(conversation.state.lastInput, upperCased(other));
    }
}

struct PreparedCase {
    const char* typed;
    const char* workingText;
};

class PreparedLine : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(PreparedLine, DropsTheLastCharacterAndFramesTheLineWithBlanks) {
    Conversation conversation;
    conversation.turn.replyChosen = true;  // left from an earlier turn
    ASSERT_EQ(conversation.take(GetParam().typed), TypedLine::Accepted);
    EXPECT_FALSE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.turn.workingText, GetParam().workingText);
    EXPECT_EQ(conversation.state.lastInput, upperCased(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedLine,
                         ::testing::Values(PreparedCase{"I am sad.", " I AM SAD "},
                                           PreparedCase{"I want a car", " I WANT A CA "},
                                           PreparedCase{"x", "  "}, PreparedCase{" ", "  "},
                                           PreparedCase{"caf\x82 ok?", " CAF\x82 OK "}),
                         [](const auto& info) {
                             // A test name must not be empty or hold blanks, so the line of one
                             // blank is given a word.
                             return std::string(info.param.typed) == " "
                                        ? std::string("blank")
                                        : testing::caseName(info.param.typed);
                         });

TEST(TakeTypedLine, WorksOnTheWorkingTextItself) {
    // The turn reads the line into the working text and hands that in.
    Conversation conversation;
    conversation.turn.workingText = "I AM SAD.";
    // The line handed in is also where the result goes. The whole line must be remembered before
    // it is cut and framed, or lastInput would lose its full stop.
    EXPECT_EQ(takeTypedLine(conversation.state, conversation.turn, conversation.turn.workingText),
              TypedLine::Accepted);
    EXPECT_EQ(conversation.turn.workingText, " I AM SAD ");
    EXPECT_EQ(conversation.state.lastInput, "I AM SAD.");
}

TEST(UpperCasing, ChangesOnlyTheLettersAToZ) {
    // The backquote and the brace are the neighbours just below "a" and just above "z", where a
    // range check that is off by one would show.
    EXPECT_EQ(upperCased("abz AZ 09 @*'\x82\x84\xe1{`"), "ABZ AZ 09 @*'\x82\x84\xe1{`");
}

// Long texts are upper-cased eight bytes at a time: every byte value, at
// every place in a word and across the overlapping last word.
TEST(UpperCasing, EveryByteAnywhereInShortAndLongTexts) {
    // Five bytes are less than a word, 8 are one word and 16 are two. At 13 the last word covers
    // bytes 5 to 12 and so meets bytes 5 to 7 a second time, which must not change them again.
    for (std::size_t length : {5u, 8u, 13u, 16u}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                // The other bytes are lower-case letters too, so a carry from the tested byte into
                // its neighbour, or a neighbour left out, fails the comparison.
                Text text(length, 'q');
                text[at] = static_cast<char>(byte);
                Text expected(length, 'Q');
                expected[at] =
                    byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : text[at];
                ASSERT_EQ(upperCased(text), expected)
                    << "byte " << byte << " at " << at << " of " << length;
            }
        }
    }
}

// Dropping the only character leaves just the two blanks, yet the turn must still end with a reply
// that is not empty.
TEST(OneCharacterLine, GetsAFallbackReply) {
    Conversation conversation;
    const Text& reply = conversation.say("x");
    EXPECT_TRUE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.turn.workingText, "  ");
    EXPECT_FALSE(reply.empty());
}

}  // namespace
}  // namespace volmi
