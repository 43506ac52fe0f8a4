/*
 * Finishes a write that one call did not complete: the loop judges the result already in hand,
 * then writes again until no bytes are left or an error comes that waiting cannot cure.
 */
#include "unix/posix/posix_write_all.h"

#include <errno.h>
#include <unistd.h>

#include "unix/posix/posix_wait.h"

namespace volmi {

int writeRest(int descriptor, const char* data, std::size_t size, ssize_t written) {
    for (;;) {
        if (written < 0) {
            if (errno == EINTR) {
                // tried again below
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                DescriptorWait out{descriptor, true, false};
                waitForDescriptors(&out, 1, -1);
            } else {
                return errno;
            }
        } else {
            // After 4 of 10 bytes were taken, data stands 4 further on and size is 6.
            data += written;
            size -= static_cast<std::size_t>(written);
            if (size == 0) return 0;
        }
        written = ::write(descriptor, data, size);
    }
}

}  // namespace volmi
