#pragma once
#include <random>
#include <string>

namespace volmi {

class Clock;

// The one source of chance of a run: mt19937 seeded from the clock.
struct RandomSource {
    std::mt19937 generator;
    bool seeded = false;
};

// The seed built from the time-of-day and date texts.
unsigned seedFromTexts(const std::string& timeText, const std::string& dateText);
void seedRandom(RandomSource& random, const Clock& clock);
void seedRandomWith(RandomSource& random, unsigned seed);
double nextUniform(RandomSource& random);     // 0 <= u < 1
int drawChoice(RandomSource& random, int n);  // 1..n, one value of nextUniform
// The choice that drawChoice makes from the value u: 1 + integer part of u * n.
int choiceFromUniform(double u, int n);

}  // namespace volmi
