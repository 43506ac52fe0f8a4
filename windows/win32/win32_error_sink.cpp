#include "windows/win32/win32_error_sink.h"

#include <windows.h>

namespace volmi {

void Win32ErrorSink::reportLine(const std::string& line) {
    const std::string withEnd = line + "\r\n";
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    const char* data = withEnd.data();
    DWORD left = static_cast<DWORD>(withEnd.size());
    // Nothing more can be done if standard error is gone too.
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(errors, data, left, &written, nullptr) || written == 0) return;
        data += written;
        left -= written;
    }
}

}  // namespace volmi
