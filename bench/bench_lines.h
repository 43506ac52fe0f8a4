#pragma once
#include <functional>
#include <string>
#include <vector>

namespace volmi::bench {

// The longest line the line editor accepts, its final full stop included.
constexpr std::size_t LongestTypedLine = 255;

// Everyday sentences of the kind the engine tests use, as typed.
const std::vector<std::string>& typicalSentences();

// A 255-character line made of words that conjugation replaces, none of
// which gives a keyword afterwards: the most rewriting a line can cause.
std::string lineOfTableWords();

// A 255-character line of near misses (keyword prefixes) with no keyword
// and no conjugation word: every keyword is searched across all of it.
std::string lineWithoutKeyword();

// For every keyword, a 255-character line of near misses that ends with a
// phrase conjugation turns into that keyword, so the scan runs to the end.
// In table order; keywordLines()[i] is meant to match keyword i.
std::vector<std::string> keywordAtEndLines();

// A 255-character line holding the byte pairs of as many keywords as fit,
// each keyword cut into its text less the last byte and its text less the
// first, with no keyword itself: a line that no pair test can pass over.
// `givesNoKeyword` tells whether a line (as typed) finds no keyword.
std::string lineWithKeywordPairs(const std::function<bool(const std::string&)>& givesNoKeyword);

}  // namespace volmi::bench
