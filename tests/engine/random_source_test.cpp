/*
 * Pins down how a random source gets its seed and what is drawn from it. A seed is a number built
 * from a time text and a date text; seeding starts the source from that number, and each draw then
 * moves it on. Two sources with one seed therefore agree as long as they are drawn from in step,
 * and several tests compare such pairs. The values pinned for seed 77249 also serve to work out
 * the expected choices from 1 to n.
 */
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/fixed_clock.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/random_source.h"

namespace volmi {
namespace {

struct SeedCase {
    const char* time;
    const char* date;
    unsigned seed;
};

class Seed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(Seed, IsBuiltFromTheTimeAndDateTexts) {
    EXPECT_EQ(seedFromTexts(GetParam().time, GetParam().date), GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Seed,
    ::testing::Values(
        SeedCase{"10:35:42", "12-21-2024", 77249},
        // The seconds' units digit weighs 256, its tens digit 1.
        SeedCase{"10:35:43", "12-21-2024", 77505}, SeedCase{"10:35:52", "12-21-2024", 77250},
        SeedCase{"00:00:00", "01-01-2000", 74169},
        // The units digits of the minutes and of the day do not enter it.
        SeedCase{"10:31:42", "12-21-2024", 77249}, SeedCase{"10:35:42", "12-25-2024", 77249},
        // The lowest and highest seeds: a second digit weighs 256 times the first.
        SeedCase{"00:00:00", "10-01-2000", 73914}, SeedCase{"19:59:59", "09-30-2099", 85192}),
    [](const auto& info) {
        // Both texts go into the name because test names must differ: two dates share 00:00:00 and
        // two share 10:35:42.
        return "at_" + testing::caseName(std::string(info.param.time) + "_on_" + info.param.date);
    });

TEST(SeedRandom, SeedsFromTheClockAsFromTheSeedItself) {
    RandomSource fromClock;
    EXPECT_FALSE(fromClock.seeded);
    // The clock takes the date first, while seedFromTexts takes the time first. These texts are
    // those of the first Seed case, hence 77249 below.
    seedRandom(fromClock, FixedClock("12-21-2024", "10:35:42"));
    EXPECT_TRUE(fromClock.seeded);

    RandomSource fromSeed;
    seedRandomWith(fromSeed, 77249);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(nextUniform(fromClock), nextUniform(fromSeed));
}

TEST(SeedRandom, EqualSeedsMakeEqualSequencesAndOtherSeedsOthers) {
    RandomSource first, second, other;
    seedRandomWith(first, 77249);
    seedRandomWith(second, 77249);
    seedRandomWith(other, 77505);
    int differing = 0;
    for (int i = 0; i < 100; ++i) {
        // Each value is drawn once and kept, since a second call for the other comparison would
        // move the first source out of step.
        const double u = nextUniform(first);
        EXPECT_EQ(u, nextUniform(second));
        if (u != nextUniform(other)) ++differing;
    }
    EXPECT_GT(differing, 90);
}

TEST(NextUniform, GivesThePinnedValuesForSeed77249) {
    // Worked out from the generator's reference algorithm, independently of
    // the standard library.
    RandomSource random;
    seedRandomWith(random, 77249);
    EXPECT_EQ(nextUniform(random), 0.2928376468501839);
    EXPECT_EQ(nextUniform(random), 0.2955742154693972);
    EXPECT_EQ(nextUniform(random), 0.3541822357715574);
    EXPECT_EQ(nextUniform(random), 0.5522473483626255);
}

TEST(NextUniform, StaysInTheUnitInterval) {
    RandomSource random;
    seedRandomWith(random, 74169);
    for (int i = 0; i < 10000; ++i) {
        const double u = nextUniform(random);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// The expected choices are the whole part of u times n, plus one: 0.7999 * 5 is 3.9995 and gives
// 4, while 0.8 * 5 reaches 4 and gives 5. Just below one, the product must not round up to n, or
// the choice would be n + 1.
TEST(DrawChoice, SpansOneToNAtTheEndsOfTheUnitInterval) {
    const double justBelowOne = std::nextafter(1.0, 0.0);  // the largest value nextUniform gives
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(choiceFromUniform(0.0, n), 1) << n;
        EXPECT_EQ(choiceFromUniform(justBelowOne, n), n) << n;
    }
    EXPECT_EQ(choiceFromUniform(0.25, 4), 2);
    EXPECT_EQ(choiceFromUniform(0.7999, 5), 4);
    EXPECT_EQ(choiceFromUniform(0.8, 5), 5);
}

TEST(DrawChoice, TakesOneValueAndChoosesFromIt) {
    RandomSource random, values;
    seedRandomWith(random, 77249);
    seedRandomWith(values, 77249);
    // The pinned values above: 0.29, 0.30, 0.35, 0.55.
    EXPECT_EQ(drawChoice(random, 5), 2);
    EXPECT_EQ(drawChoice(random, 4), 2);
    EXPECT_EQ(drawChoice(random, 3), 2);
    EXPECT_EQ(drawChoice(random, 5), 3);
    // Four plain draws bring the second source level with four choices; equal generators then show
    // that a choice uses up exactly one value, whatever n is.
    for (int i = 0; i < 4; ++i) nextUniform(values);
    EXPECT_TRUE(random.generator == values.generator);
}

}  // namespace
}  // namespace volmi
