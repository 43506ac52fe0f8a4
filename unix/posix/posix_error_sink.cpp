#include "unix/posix/posix_error_sink.h"

#include <unistd.h>

#include "unix/posix/posix_write_all.h"

namespace volmi {

void PosixErrorSink::reportLine(const std::string& line) {
    const std::string withEnd = line + '\n';
    // Nothing more can be done if standard error is gone too.
    [[maybe_unused]] const int failed = writeAll(STDERR_FILENO, withEnd.data(), withEnd.size());
}

}  // namespace volmi
