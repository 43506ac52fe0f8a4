#pragma once
#include <cstdio>
#include <cstdlib>

namespace volmi::fuzz {

// A property that must hold whatever the input: on violation, say which one
// and abort, so libFuzzer keeps the input that shows it.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", property);
    std::abort();
}

}  // namespace volmi::fuzz
