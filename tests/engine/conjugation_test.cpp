#include <gtest/gtest.h>

#include "conversation.h"
#include "tests/support/case_name.h"

namespace volmi {
namespace {

using testing::Conversation;

struct ConjugationCase {
    const char* typed;
    const char* conjugated;  // the whole working text, framing blanks included
};

class Conjugation : public ::testing::TestWithParam<ConjugationCase> {};

TEST_P(Conjugation, RewritesTheWorkingText) {
    Conversation conversation;
    EXPECT_EQ(conversation.conjugated(GetParam().typed), GetParam().conjugated);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Conjugation,
    ::testing::Values(ConjugationCase{"I am sad.", " YOU@ ARE@ SAD "},
                      ConjugationCase{"My dad and my mom.", " YOUR* FATHER AND YOUR* MOTHER "},
                      ConjugationCase{"I'm sure you're right.", " YOU'RE* SURE I'M RIGHT "},
                      ConjugationCase{"You were there.", " I WAS THERE "},
                      ConjugationCase{"Me, myself and I.", " ME, YOURSELF* AND YOU@ "},
                      ConjugationCase{"I want a new car.", " YOU@ WANT A NEW CAR "},
                      ConjugationCase{"I dream my dreams.", " YOU@ DREAM YOUR* DREAM "}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

INSTANTIATE_TEST_SUITE_P(
    ScanRules, Conjugation,
    ::testing::Values(
        // Too short for any entry: no scan position at all.
        ConjugationCase{"x", "  "},
        // Two words sharing one blank are both replaced.
        ConjugationCase{"You you.", " I I "},
        // The first I grows by three; the second then starts past the fixed end.
        ConjugationCase{"I I.", " YOU@ I "},
        ConjugationCase{"Give me a break, tell me.", " GIVE YOU A BREAK, TELL ME "},
        // A shorter `to` lets the scan run on past the end.
        ConjugationCase{"Were were.", " WAS WAS "},
        ConjugationCase{"Yourself yourself.", " MYSELF MYSELF "},
        // Only blank-bounded words change.
        ConjugationCase{"Mommy is here.", " MOMMY IS HERE "},
        ConjugationCase{"Me, myth.", " ME, MYTH "},
        ConjugationCase{"I  am sad.", " YOU@  ARE@ SAD "},
        // Typed markers are ordinary characters.
        ConjugationCase{"I @ * me.", " YOU@ @ * YOU "},
        // Marked words are never turned back by later entries.
        ConjugationCase{"My your myself yourself.", " YOUR* MY YOURSELF* MYSELF "}),
    [](const auto& info) { return testing::caseName(info.param.typed); });

}  // namespace
}  // namespace volmi
