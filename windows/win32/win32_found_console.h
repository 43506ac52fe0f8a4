#pragma once
#include <windows.h>

namespace volmi {

// The console as Win32ConsoleDevice found it at its take, and where the
// screen stands in its buffer: static, for the restore that the control
// handler's thread may run, and shared by the device's files (its drawing
// places cells from the screen's row 1, and sizing the window moves it).
struct FoundConsole {
    HANDLE input;
    HANDLE output;
    DWORD inputMode;
    DWORD outputMode;
    UINT inputCodePage;
    UINT outputCodePage;
    WORD attributes;
    CONSOLE_CURSOR_INFO cursor;
    SHORT top;  // the buffer row of the screen's row 1
    SHORT left;
    bool sequences;
};
extern FoundConsole foundConsole;

}  // namespace volmi
