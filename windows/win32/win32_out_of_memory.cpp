// The Win32 form of platform/out_of_memory.h.
#include <windows.h>

#include <cstdlib>
#include <exception>

#include "platform/out_of_memory.h"
#include "windows/win32/win32_console_control.h"

namespace volmi {
namespace {

std::terminate_handler previousHandler = nullptr;

[[noreturn]] void onTerminate() {
    // In every case: msvcrt's abort, where the previous handler ends, passes
    // no crash filter. Nothing here allocates: the restore and the line are
    // in static storage.
    restoreConsoleNow();
    if (!std::current_exception()) {
        static const char line[] = "Out of memory\r\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, sizeof line - 1, &written, nullptr);
        ExitProcess(OutOfMemoryStatus);
    }
    if (previousHandler != nullptr) previousHandler();
    std::abort();
}

}  // namespace

void installOutOfMemoryEnd() { previousHandler = std::set_terminate(onTerminate); }

}  // namespace volmi
