#include "windows/win32/win32_console_read.h"

#include <windows.h>

#include "presentation/key.h"

namespace volmi {

ConsoleRead consoleReadResult(bool readOk, unsigned long got, unsigned long error, char first,
                              bool atLineStart) {
    if (!readOk) return ConsoleRead::End;
    // Ctrl+C ends the console's read with no bytes and this error.
    if (got == 0) return error == ERROR_OPERATION_ABORTED ? ConsoleRead::ReadOn : ConsoleRead::End;
    return atLineStart && static_cast<unsigned char>(first) == control::CtrlZ ? ConsoleRead::End
                                                                              : ConsoleRead::Bytes;
}

}  // namespace volmi
