// Turns per second of the engine: a typed line taken by takeTypedLine, then
// conjugation, keyword scan, marker stripping and reply composition.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "bench_lines.h"

namespace volmi::bench {
namespace {

// Lines are upper-cased beforehand, as the line editor hands them over.
void runTurns(benchmark::State& bench, const std::vector<Text>& lines) {
    Engine engine;
    std::size_t next = 0;
    for (auto _ : bench) {
        engine.take(lines[next]);
        benchmark::DoNotOptimize(engine.state.replyText.data());
        if (++next == lines.size()) next = 0;
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}

// The lines must do what the benchmark claims; a wrong line is reported,
// not measured.
bool allGiveFallback(benchmark::State& bench, const std::vector<Text>& lines) {
    Engine engine;
    for (const Text& line : lines) {
        engine.take(line);
        if (!engine.turn.replyChosen || engine.turn.workingText.size() < LongestTypedLine) {
            bench.SkipWithError(("a keyword occurs in: " + line).c_str());
            return false;
        }
    }
    return true;
}

void TypicalSentences(benchmark::State& bench) {
    runTurns(bench, upperCasedAll(typicalSentences()));
}

void WorstCaseTableWords(benchmark::State& bench) {
    const std::vector<Text> lines = withTwoEndings(lineOfTableWords());
    if (allGiveFallback(bench, lines)) runTurns(bench, lines);
}

void WorstCaseNoKeyword(benchmark::State& bench) {
    const std::vector<Text> lines = withTwoEndings(lineWithoutKeyword());
    if (allGiveFallback(bench, lines)) runTurns(bench, lines);
}

// Cut keywords whose byte pairs together cover most of the keyword table,
// so the pair test passes over few keywords and the search does the work.
void WorstCaseKeywordPairs(benchmark::State& bench) {
    const std::vector<Text> lines = withTwoEndings(lineWithKeywordPairs(givesNoKeyword));
    if (allGiveFallback(bench, lines)) runTurns(bench, lines);
}

void WorstCaseKeywordAtEnd(benchmark::State& bench) {
    const std::vector<Text> lines = upperCasedAll(keywordAtEndLines());
    Engine engine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine.take(lines[i]);
        if (engine.turn.replyChosen ||
            engine.turn.matchedKeyword != engine.state.keywords[i].keyword) {
            bench.SkipWithError(
                ("keyword " + engine.state.keywords[i].keyword + " is not what matches").c_str());
            return;
        }
    }
    runTurns(bench, lines);
}

// The last keyword of the table, at the very end: every other keyword is
// searched across the whole line first.
void WorstCaseLastKeywordAtEnd(benchmark::State& bench) {
    const std::vector<std::string> lines = keywordAtEndLines();
    runTurns(bench, withTwoEndings(lines.back()));
}

BENCHMARK(TypicalSentences);
BENCHMARK(WorstCaseTableWords);
BENCHMARK(WorstCaseNoKeyword);
BENCHMARK(WorstCaseKeywordPairs);
BENCHMARK(WorstCaseKeywordAtEnd);
BENCHMARK(WorstCaseLastKeywordAtEnd);

}  // namespace
}  // namespace volmi::bench

BENCHMARK_MAIN();
