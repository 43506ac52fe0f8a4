// The engine through a given number of turns of one benchmark's lines, for
// an instruction counter: bench/engine_instructions runs it under callgrind
// at two turn counts, and the difference is what the turns themselves cost,
// which unlike a time does not move with the machine's load.
// usage: engine_turns BENCHMARK TURNS
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "bench_lines.h"

namespace volmi::bench {
namespace {

std::vector<Text> linesOf(const std::string& benchmark) {
    if (benchmark == "TypicalSentences") return upperCasedAll(typicalSentences());
    if (benchmark == "WorstCaseTableWords") return withTwoEndings(lineOfTableWords());
    if (benchmark == "WorstCaseNoKeyword") return withTwoEndings(lineWithoutKeyword());
    if (benchmark == "WorstCaseKeywordPairs") {
        return withTwoEndings(lineWithKeywordPairs(givesNoKeyword));
    }
    if (benchmark == "WorstCaseKeywordAtEnd") return upperCasedAll(keywordAtEndLines());
    if (benchmark == "WorstCaseLastKeywordAtEnd") return withTwoEndings(keywordAtEndLines().back());
    return {};
}

}  // namespace
}  // namespace volmi::bench

int main(int argc, char** argv) {
    using namespace volmi::bench;
    const std::vector<volmi::Text> lines =
        argc == 3 ? linesOf(argv[1]) : std::vector<volmi::Text>{};
    if (lines.empty()) {
        std::fprintf(stderr, "usage: engine_turns BENCHMARK TURNS\n");
        return 2;
    }
    const long turns = std::atol(argv[2]);
    Engine engine;
    std::size_t replyBytes = 0;  // used, so that no turn is optimised away
    for (long i = 0; i < turns; ++i) {
        engine.take(lines[static_cast<std::size_t>(i) % lines.size()]);
        replyBytes += engine.state.replyText.size();
    }
    std::printf("%zu\n", replyBytes);
    return 0;
}
