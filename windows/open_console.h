#pragma once
#include <functional>
#include <memory>

#include "platform/report_sink.h"
#include "platform/stream_device.h"
#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "windows/windows_console_device.h"
#include "windows/windows_environment.h"

namespace volmi {

// The two ways the Windows host can reach the user; the console chosen
// takes one and drops the other.
struct WindowsConsoleDevices {
    std::unique_ptr<WindowsConsoleDevice> console;  // standard input and output as a console
    std::unique_ptr<StreamDevice> streams;          // the same as plain streams
    // Makes the console's code pages 437 for the run where plain streams
    // meet a console on one side (useCodePage437AtConsole).
    std::function<void()> useCodePage437;
};

// The Windows console when standard input and output are both a console and
// it can be taken; the stream console otherwise (pipes, files, a console
// opened for writing alone), with the code page 437 bytes as they are
// (control bytes aside), the console's code page 437 where one side is still
// a console. The colour table must outlive the console. Install the console
// control handler (windows/win32/win32_console_control.h) first. In a Cygwin
// or MSYS2 pty (mintty), whose echo shows each typed line, the lines read
// are not written again, and a line to `notices` says where the screens are
// to be had.
std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const WindowsEnvironment& environment,
                                     WindowsConsoleDevices devices, ReportSink& notices);

}  // namespace volmi
