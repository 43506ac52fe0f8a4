#include "engine/random_source.h"

#include <cstddef>
#include <cstdint>

#include "engine/clock.h"
#include "engine/tables.h"

namespace volmi {
namespace {

unsigned byteAt(const std::string& text, std::size_t index) {
    return index < text.size() ? static_cast<unsigned char>(text[index]) : 0u;
}

// Two characters read as a little-endian 16-bit number.
unsigned pieceValue(const std::string& text, std::size_t first) {
    return byteAt(text, first) + 256u * byteAt(text, first + 1);
}

}  // namespace

unsigned seedFromTexts(const std::string& timeText, const std::string& dateText) {
    // Hour, colon with the minutes' tens digit, seconds.
    const unsigned timePart =
        pieceValue(timeText, 0) + pieceValue(timeText, 2) + pieceValue(timeText, 6);
    // Month, hyphen with the day's tens digit, the year's last two digits.
    const unsigned datePart =
        pieceValue(dateText, 0) + pieceValue(dateText, 2) + pieceValue(dateText, 8);
    // The formula takes the sizes of the two tables off the sum: the 28
    // conjugation texts and the 82 keywords, 110 in all. The offset only
    // shifts the seed (the two parts add up to at least 74024, so it never
    // wraps), but it is part of the formula: a start time gives the seed,
    // and so the random choices, that it always has only while the offset
    // stays 110. A table that gains or loses an entry moves every seed.
    const unsigned tableSizes = static_cast<unsigned>(ConjugationTextCount + KeywordCount);
    return timePart + datePart - tableSizes;
}

void seedRandom(RandomSource& random, const Clock& clock) {
    const ClockReading now = clock.now();
    seedRandomWith(random, seedFromTexts(now.time, now.date));
}

void seedRandomWith(RandomSource& random, unsigned seed) {
    random.generator.seed(seed);
    random.seeded = true;
}

double nextUniform(RandomSource& random) {
    // 53 random bits from two outputs, so a seed gives the same values with
    // every standard library (no distribution object involved).
    const std::uint_fast32_t a = random.generator();
    const std::uint_fast32_t b = random.generator();
    return (static_cast<double>(a >> 5) * 67108864.0 + static_cast<double>(b >> 6)) /
           9007199254740992.0;
}

int choiceFromUniform(double u, int n) {
    // The integer part is taken before adding 1, so u just below 1 gives n.
    return 1 + static_cast<int>(u * n);
}

int drawChoice(RandomSource& random, int n) { return choiceFromUniform(nextUniform(random), n); }

}  // namespace volmi
