#pragma once
#include <memory>

#include "presentation/colour_table.h"
#include "presentation/console.h"
#include "windows/win32/win32_environment.h"

namespace volmi {

// The Windows console when standard input and output are both a console;
// the stream console otherwise (pipes, files), with the code page 437 bytes
// as they are (control bytes aside), the console's code page 437 where one
// side is still a console. The colour table must outlive the console.
// Install the console control handler (windows/win32/win32_console_control.h)
// first.
std::unique_ptr<Console> openConsole(const ColourTable& colours,
                                     const Win32Environment& environment);

}  // namespace volmi
