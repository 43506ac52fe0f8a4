/*
 * Waits on a few descriptors through poll or select, chosen at compile time, marking the ready
 * ones in the caller's array and returning the system call's count. An interrupted wait is not
 * made again here: the caller gets -1 with EINTR and decides.
 */
#include "unix/posix/posix_wait.h"

#include <errno.h>
#include <poll.h>
#include <sys/select.h>

namespace volmi {

int waitWithPoll(DescriptorWait* waits, int count, int timeoutMs) {
    constexpr int Most = 4;
    if (count < 0 || count > Most) {
        errno = EINVAL;
        return -1;
    }
    pollfd fds[Most] = {};
    for (int i = 0; i < count; ++i) {
        fds[i].fd = waits[i].descriptor;
        fds[i].events = waits[i].forWriting ? POLLOUT : POLLIN;
    }
    const int ready = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    // Any revents bit counts, so a hang-up or an error also marks the descriptor ready, and the
    // caller's read or write then meets it.
    for (int i = 0; i < count; ++i) waits[i].ready = ready > 0 && fds[i].revents != 0;
    return ready;
}

int waitWithSelect(DescriptorWait* waits, int count, int timeoutMs) {
    fd_set readable;
    fd_set writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    int highest = -1;
    for (int i = 0; i < count; ++i) {
        const int descriptor = waits[i].descriptor;
        // FD_SET past FD_SETSIZE would write outside the set.
        if (descriptor < 0 || descriptor >= FD_SETSIZE) {
            errno = EINVAL;
            return -1;
        }
        FD_SET(descriptor, waits[i].forWriting ? &writable : &readable);
        if (descriptor > highest) highest = descriptor;
    }
    // 1500 ms becomes 1 s and 500000 us; a negative timeout passes null below instead, which waits
    // without limit.
    timeval limit{timeoutMs / 1000, static_cast<suseconds_t>(timeoutMs % 1000) * 1000};
    const int ready =
        ::select(highest + 1, &readable, &writable, nullptr, timeoutMs < 0 ? nullptr : &limit);
    for (int i = 0; i < count; ++i) {
        waits[i].ready =
            ready > 0 && FD_ISSET(waits[i].descriptor, waits[i].forWriting ? &writable : &readable);
    }
    return ready;
}

int waitForDescriptors(DescriptorWait* waits, int count, int timeoutMs) {
#ifdef __APPLE__
    return waitWithSelect(waits, count, timeoutMs);
#else
    return waitWithPoll(waits, count, timeoutMs);
#endif
}

}  // namespace volmi
