/*
 * Checks the conjugation pairs and the keywords that loadTables puts into a ConversationState. A
 * fixture loads them afresh for each of its tests, so no test sees what another left behind.
 * Sizes, entries at both ends, the shape of the texts and the range of the reply groups are
 * checked apart, and one test works on the compile-side counts without loading.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/conversation_state.h"
#include "engine/tables.h"

namespace volmi {
namespace {

class LoadedTables : public ::testing::Test {
protected:
    void SetUp() override { loadTables(state.conjugations, state.keywords, state.keywordIndex); }
    ConversationState state;
};

TEST_F(LoadedTables, HoldEveryEntryWithTheFirstOfEachAsBuiltIn) {
    // A wrong size must stop the test here, because the lines below index into the tables.
    ASSERT_EQ(state.conjugations.size(), 14u);
    ASSERT_EQ(state.keywords.size(), 82u);
    EXPECT_EQ(state.conjugations[0].from, " MOM ");
    EXPECT_EQ(state.conjugations[0].to, " MOTHER ");
    EXPECT_EQ(state.keywords[0].keyword, "COMPUTER");
    EXPECT_EQ(state.keywords[0].replyGroup, 1);
}

TEST(TableList, HoldsTheTwoTablesAsOneListOf192Items) {
    // The 192 items are the 28 conjugation texts, a from and a to for each of 14 pairs, and two
    // items for each of the 82 keywords: 28 + 2 * 82 = 192.
    EXPECT_EQ(TableItemCount, 192u);
    EXPECT_EQ(ConjugationTextCount, 28);
    EXPECT_EQ(KeywordCount, 82);
}

TEST_F(LoadedTables, KeepTheLastEntriesInPlace) {
    // A list read out of step would shift every entry after the slip.
    EXPECT_EQ(state.conjugations[13].from, " WERE ");
    EXPECT_EQ(state.conjugations[13].to, " WAS ");
    EXPECT_EQ(state.keywords[81].keyword, "YOU@ FEEL");
    EXPECT_EQ(state.keywords[81].replyGroup, 41);
    EXPECT_EQ(state.keywords[76].keyword, " YOU@ ARE@");
    EXPECT_EQ(state.keywords[76].replyGroup, 38);
}

TEST_F(LoadedTables, ConjugationTextsAreSingleWordsFramedByOneBlank) {
    for (const ConjugationEntry& entry : state.conjugations) {
        for (const Text& text : {entry.from, entry.to}) {
            ASSERT_GE(text.size(), 3u) << text;
            EXPECT_EQ(text.front(), ' ') << text;
            EXPECT_EQ(text.back(), ' ') << text;
            // The first blank after the opening one must be the closing one: in " MOM " it is
            // found at 4, the last place, while " A B " would give 2.
            EXPECT_EQ(text.find(' ', 1), text.size() - 1) << text;
        }
    }
}

TEST_F(LoadedTables, KeywordsFitTheirLimitsAndEveryGroupIsReached) {
    std::set<int> groups;
    for (const KeywordEntry& entry : state.keywords) {
        EXPECT_GE(entry.keyword.size(), 3u) << entry.keyword;
        EXPECT_LE(entry.keyword.size(), 19u) << entry.keyword;
        EXPECT_GE(entry.replyGroup, 1) << entry.keyword;
        EXPECT_LE(entry.replyGroup, 41) << entry.keyword;
        groups.insert(entry.replyGroup);
    }
    // With each group between 1 and 41, 41 different values mean that no group is left without a
    // keyword.
    EXPECT_EQ(groups.size(), 41u);
}

TEST_F(LoadedTables, LoadingAgainDoesNotDuplicate) {
    // SetUp has loaded the same tables once already, so appending would leave 28 and 164 entries.
    loadTables(state.conjugations, state.keywords, state.keywordIndex);
    EXPECT_EQ(state.conjugations.size(), 14u);
    EXPECT_EQ(state.keywords.size(), 82u);
}

}  // namespace
}  // namespace volmi
