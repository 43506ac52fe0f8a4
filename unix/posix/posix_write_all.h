#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

namespace volmi {

// After a write that took fewer than `size` bytes, or failed (`written` < 0,
// errno as it left it): the rest, through interrupted and partial writes
// (and waiting on a non-blocking one). Returns 0, or the errno of the write
// that failed.
int writeRest(int descriptor, const char* data, std::size_t size, ssize_t written);

// Hands all the bytes to the descriptor. Returns 0, or the errno of the
// write that failed. One write nearly always takes them all, and that one is
// made here, without a further call.
inline int writeAll(int descriptor, const char* data, std::size_t size) {
    if (size == 0) return 0;
    const ssize_t written = ::write(descriptor, data, size);
    if (written >= 0 && static_cast<std::size_t>(written) == size) return 0;
    return writeRest(descriptor, data, size, written);
}

}  // namespace volmi
