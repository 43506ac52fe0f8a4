/*
 * Probes descriptors 0 to 2 in ascending order and fills each closed one, relying on open
 * returning the lowest free number.
 */
#include "unix/posix/posix_standard_descriptors.h"

#include <unistd.h>

#include <cerrno>

#include "unix/posix/posix_fcntl.h"
#include "unix/posix/posix_retry.h"

namespace volmi {

void openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Only EBADF means closed; after any other fcntl failure the descriptor is left alone.
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below are open.
        const int opened = retryInterrupted(
            [&] { return ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY); });
        if (opened < 0) return;
        if (opened != descriptor) {
            ::close(opened);
            return;
        }
    }
}

}  // namespace volmi
