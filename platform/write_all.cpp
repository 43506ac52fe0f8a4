/*
 * Calls write(2) in a loop, moving past what each call accepted, until nothing is left or an error
 * other than an interruption or a full descriptor ends it.
 */
#include "platform/write_all.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace volmi {

int writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Sleeps until the descriptor takes bytes again, instead of spinning on EAGAIN.
                pollfd out{descriptor, POLLOUT, 0};
                ::poll(&out, 1, -1);
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace volmi
