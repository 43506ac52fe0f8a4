#include "platform/out_of_memory.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "unix/posix/posix_terminal_restore.h"
#include "unix/posix/posix_write_all.h"

namespace volmi {
namespace {

std::terminate_handler previousHandler = nullptr;

[[noreturn]] void onTerminate() {
    if (!std::current_exception()) {
        // Nothing here allocates: the restore and the line are in static storage.
        restoreTerminalNow();
        static const char line[] = "Out of memory\n";
        [[maybe_unused]] const int failed = writeAll(STDERR_FILENO, line, sizeof line - 1);
        _exit(OutOfMemoryStatus);
    }
    if (previousHandler != nullptr) previousHandler();
    std::abort();
}

}  // namespace

void installOutOfMemoryEnd() { previousHandler = std::set_terminate(onTerminate); }

}  // namespace volmi
