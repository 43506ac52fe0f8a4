/*
 * Checks how the engine finds a keyword, what it keeps of the words after it, and when it
 * remembers them for later. The table cases take a typed line, conjugate it and then scan it; that
 * order is needed because keywords such as "YOUR* FATHER" contain the markers conjugation adds.
 * The stripping cases work on a bare TurnState, and the memory cases run whole turns on one
 * Conversation, so that a phrase can last from one line to the next.
 */
#include <gtest/gtest.h>

#include "conversation.h"
#include "engine/keyword_scan.h"
#include "tests/support/case_name.h"

namespace volmi {
namespace {

using testing::Conversation;

// The keyword is written with its blanks and markers, since its exact end decides where the rest
// phrase begins.
struct ScanCase {
    const char* typed;
    int group;
    const char* keyword;
    const char* restPhrase;  // as the scan leaves it, markers included
};

class KeywordScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(KeywordScan, FindsTheFirstEntryInTableOrder) {
    Conversation conversation;
    conversation.take(GetParam().typed);
    conjugate(conversation.state, conversation.turn);
    scanKeywords(conversation.state, conversation.turn);
    // Stops here when no keyword was found, because the scan then leaves the match fields
    // unwritten and the comparisons below would mean nothing.
    ASSERT_FALSE(conversation.turn.replyChosen);
    EXPECT_EQ(conversation.turn.replyGroup, GetParam().group);
    EXPECT_EQ(conversation.turn.matchedKeyword, GetParam().keyword);
    EXPECT_EQ(conversation.turn.restPhrase, GetParam().restPhrase);
}

INSTANTIATE_TEST_SUITE_P(
    TableOrderBeatsPosition, KeywordScan,
    ::testing::Values(ScanCase{"I am sad about my computer.", 1, "COMPUTER", ""},
                      ScanCase{"Are you a computer?", 1, "COMPUTER", ""},
                      ScanCase{"You remind me of my father.", 13, "YOUR* FATHER", ""},
                      ScanCase{"My mother is kind.", 13, "YOUR* MOTHER", " IS KIND"},
                      ScanCase{"What is your name?", 2, " NAME ", ""},
                      ScanCase{"Were you there?", 12, "WAS I", " THERE"},
                      ScanCase{"Her eyes are blue.", 22, "YES", " ARE BLUE"}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

// Each later entry is contained in an earlier, more specific one.
INSTANTIATE_TEST_SUITE_P(
    OverlappingEntries, KeywordScan,
    ::testing::Values(ScanCase{"Do you remember me?", 5, "DO I REMEMBER", " YOU"},
                      ScanCase{"Why don't you go?", 32, "WHY DON'T I", " GO"},
                      ScanCase{"Are you sure?", 16, "ARE I", " SURE"},
                      ScanCase{"You are here.", 26, "I ARE", " HERE"},
                      ScanCase{"No one loves me.", 9, "NO ONE", " LOVES YOU"},
                      ScanCase{"They are nice.", 17, " ARE ", "NICE"},
                      ScanCase{"Oh no it is so.", 30, " NO ", "IT IS SO"},
                      ScanCase{"I feel I am lost.", 37, "YOU@ FEEL YOU@", " ARE@ LOST"},
                      ScanCase{"I feel lost.", 41, "YOU@ FEEL", " LOST"},
                      ScanCase{"I am happy.", 36, "YOU@ ARE@ HAPPY", ""},
                      ScanCase{"I'm happy.", 36, "YOU'RE* HAPPY", ""},
                      ScanCase{"I am very happy.", 38, " YOU@ ARE@", " VERY HAPPY"},
                      ScanCase{"I'm tired.", 38, "YOU'RE*", " TIRED"},
                      ScanCase{"My dog is sick.", 14, "YOUR*", " DOG IS SICK"}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

// The rest phrase is all that follows the keyword, less one final character, the framing blank. "
// CAN IT RAIN " leaves "T RAIN " after CAN I, which is kept as "T RAIN". When nothing follows the
// keyword, the rest is empty and there is no character to drop.
INSTANTIATE_TEST_SUITE_P(
    RestPhrase, KeywordScan,
    ::testing::Values(
        // A keyword ending in a blank: the rest starts with the next word.
        ScanCase{"If it rains.", 8, " IF ", "IT RAINS"},
        // A keyword that stops inside a word: the rest starts mid-word.
        ScanCase{"Can it rain?", 20, "CAN I", "T RAIN"},
        // Keyword at the end: the one blank after it is dropped.
        ScanCase{"I am sad.", 35, "YOU@ ARE@ SAD", ""},
        // Keyword ending with the working text's own final blank: nothing to drop.
        ScanCase{"Tell you.", 27, " I ", ""},
        // Keywords without end blanks match inside longer words.
        ScanCase{"Somewhat odd thing.", 25, "WHAT ", "ODD THING"},
        ScanCase{"Alikeness matters.", 3, "ALIKE", "NESS MATTERS"},
        // The leftmost occurrence of the winning entry.
        ScanCase{"Maybe, maybe not.", 28, "MAYBE", ", MAYBE NOT"}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

// A scan without a match picks the reply itself. The match fields keep their old values, so code
// that runs after the scan must look at replyChosen before using them.
TEST(KeywordScanStage, WithoutAKeywordSetsTheFlagAndLeavesTheMatchFields) {
    Conversation conversation;
    conversation.turn = TurnState{"  ", false, 7, " OLD", "OLD KEYWORD"};
    scanKeywords(conversation.state, conversation.turn);
    EXPECT_TRUE(conversation.turn.replyChosen);
    EXPECT_FALSE(conversation.state.replyText.empty());
    EXPECT_EQ(conversation.turn.replyGroup, 7);
    EXPECT_EQ(conversation.turn.restPhrase, " OLD");
    EXPECT_EQ(conversation.turn.matchedKeyword, "OLD KEYWORD");
}

struct StripCase {
    const char* rest;
    const char* stripped;
};

class MarkerStripping : public ::testing::TestWithParam<StripCase> {};

// The character after a removed marker slides into its place and is passed over. Of "@@@" the
// first goes, the second slides down and stays, and the third goes, which leaves "@".
TEST_P(MarkerStripping, RemovesMarkersButNotTheOneMovingIntoTheGap) {
    TurnState turn;
    turn.restPhrase = GetParam().rest;
    stripMarkers(turn);
    EXPECT_EQ(turn.restPhrase, GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerStripping,
                         ::testing::Values(StripCase{" ARE@ LOST", " ARE LOST"},
                                           StripCase{" YOUR* DOG AND YOU@", " YOUR DOG AND YOU"},
                                           StripCase{"A@@B", "A@B"}, StripCase{"A*@B", "A@B"},
                                           StripCase{"@@@", "@"}, StripCase{"AB@", "AB"},
                                           StripCase{"", ""},
                                           // a phrase shorter than a word, "*" alone
                                           StripCase{" MY* DOG", " MY DOG"},
                                           StripCase{"MY* CAT", "MY CAT"},
                                           // in a middle word of a long phrase
                                           StripCase{"THE DOG OF MY* NEIGHBOUR IS OLD.",
                                                     "THE DOG OF MY NEIGHBOUR IS OLD."}),
                         [](const auto& info) { return testing::caseName(info.param.rest); });

// The count includes the leading blank. A phrase that is too short, such as " CAR", leaves the
// remembered one alone, while a longer one replaces it, as the 15 characters of " HOUSE IS LARGE"
// do at the end.
TEST(MemoryRule, KeepsOnlyRestPhrasesOfMoreThanElevenCharacters) {
    Conversation conversation;
    EXPECT_EQ(conversation.say("My cat is ill."), "YOUR CAT IS ILL.");
    EXPECT_EQ(conversation.state.memoryPhrase, "");  // 11 characters
    conversation.say("My dog is sick.");
    EXPECT_EQ(conversation.state.memoryPhrase, " DOG IS SICK");  // 12 characters
    EXPECT_EQ(conversation.say("That is my car."), "YOUR CAR.");
    EXPECT_EQ(conversation.state.memoryPhrase, " DOG IS SICK");
    conversation.say("My house is large.");
    EXPECT_EQ(conversation.state.memoryPhrase, " HOUSE IS LARGE");
}

// The second line conjugates to " YOUR* YOU@ IS YOUR* YOU ", so its rest phrase still holds two
// markers after the scan. They must be gone before it is remembered, because the phrase is later
// put into a reply as it stands.
TEST(MemoryRule, KeepsThePhraseWithoutMarkers) {
    Conversation conversation;
    conversation.say("My friend likes me.");
    EXPECT_EQ(conversation.state.memoryPhrase, " FRIEND LIKES YOU");
    conversation.say("My I is my me.");
    EXPECT_EQ(conversation.state.memoryPhrase, " YOU IS YOUR YOU");
}

TEST(MemoryRule, ComesBackInALaterTurnWithoutAKeyword) {
    // Draws of 5 then 3 giving 4 and 2: the second memory reply.
    Conversation conversation(testing::seedGiving(5, 4, 3, 2));
    // The seed settles only the first two draws, so this turn must not use any; the next one needs
    // both.
    EXPECT_EQ(conversation.say("My dog is sick."), "YOUR DOG IS SICK.");
    EXPECT_EQ(conversation.say("It rains."), "EARLIER YOU SAID YOUR DOG IS SICK.");
    EXPECT_TRUE(conversation.turn.replyChosen);
}

}  // namespace
}  // namespace volmi
