#pragma once
#include <cstddef>

#include "engine/text.h"

namespace volmi {

// True when the characters of `text` from index `at` on begin with
// `pattern`. Compares in place, so a scan makes no copies; fewer characters
// left than the pattern has, or an index past the end, is no match.
inline bool occursAt(const Text& text, std::size_t at, const Text& pattern) {
    if (at > text.size() || text.size() - at < pattern.size()) return false;
    // Most positions differ at once; test the first byte before the full compare.
    if (!pattern.empty() && text[at] != pattern[0]) return false;
    return text.compare(at, pattern.size(), pattern) == 0;
}

}  // namespace volmi
