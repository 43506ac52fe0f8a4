// Writes COUNT reproducible lines for the whole-program proof on bad input:
// 0 to 400 bytes each, of any byte but the line feed (NUL, Esc, CR and bytes
// above 127 among them). About half are built of words that the tables
// know, so that replies of every form come up; a few are empty, a few
// repeat the line before, a tenth end in CR LF. No line reads as QUIT.
// usage: proof_random_lines SEED COUNT >LINES
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "tests/proof/line_as_taken.h"

namespace {

constexpr std::size_t LongestLine = 400;

const char* const Words[] = {
    "i",        "am",        "you",    "are",    "my",       "mother", "father",  "dream",
    "if",       "everybody", "nobody", "was",    "remember", "always", "because", "can",
    "computer", "name",      "like",   "hello",  "sorry",    "yes",    "no",      "maybe",
    "want",     "need",      "feel",   "sad",    "happy",    "why",    "what",    "how",
    "myself",   "yourself",  "i'm",    "you're", "deutsch",  "think",  "dog",     "sea",
    "house",    "old",       "today",  "very",   "the",      "a",      "tree",    "rain",
    "Your",     "MY",        "I",      "were",   "sister",   "Quit",
};

std::mt19937 generator;  // its output sequence is fixed by the standard

unsigned below(unsigned n) { return static_cast<unsigned>(generator() % n); }

char anyByteButLineFeed() {
    for (;;) {
        const char c = static_cast<char>(below(256));
        if (c != '\n') return c;
    }
}

std::string makeLine(const std::string& previous) {
    const unsigned kind = below(100);
    if (kind < 3) return "";
    if (kind < 6) return previous;
    const std::size_t length = below(LongestLine + 1);
    std::string line;
    if (kind < 50) {
        while (line.size() < length) line += anyByteButLineFeed();
    } else {
        while (line.size() < length) {
            if (below(6) == 0) line += anyByteButLineFeed();
            line += Words[below(static_cast<unsigned>(std::size(Words)))];
            line += below(8) == 0 ? '.' : ' ';
        }
        line.resize(length);
    }
    if (below(10) == 0) {
        if (line.size() == LongestLine) line.pop_back();
        line += '\r';
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
        return 2;
    }
    generator.seed(static_cast<std::mt19937::result_type>(std::strtoul(argv[1], nullptr, 10)));
    const long count = std::strtol(argv[2], nullptr, 10);
    std::string line;
    for (long i = 0; i < count; ++i) {
        std::string next = makeLine(line);
        while (proof::lineAsTaken(next) == "QUIT") next = makeLine(line);
        line = std::move(next);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
