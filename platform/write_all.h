#pragma once
#include <cstddef>

namespace volmi {

// Hands all the bytes to the descriptor, through interrupted and partial
// writes (and waiting on a non-blocking one). Returns 0, or the errno of
// the write that failed.
int writeAll(int descriptor, const char* data, std::size_t size);

}  // namespace volmi
