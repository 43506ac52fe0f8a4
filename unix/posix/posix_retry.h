#pragma once
#include <errno.h>

namespace volmi {

// Makes a system call again for as long as a signal interrupts it (-1 with
// EINTR): the program's handlers are installed without SA_RESTART, so that
// its waits return to look at what the signal noted, and every other call
// that a signal can cut short goes on through this. Not for close(2), which
// has let the descriptor go whatever it returns.
template <typename Call>
auto retryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

}  // namespace volmi
