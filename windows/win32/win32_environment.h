#pragma once
#include <string>

#include "windows/windows_environment.h"

namespace volmi {

// The environment of a Windows console program: standard input and output
// are "terminals" when they are a console (GetConsoleMode succeeds on them;
// for the output, isConsoleOutputHandle).
// There is no terminal type, and text outside a console is code page 437
// bytes as they are, never UTF-8.
class Win32Environment : public WindowsEnvironment {
public:
    bool inputIsTerminal() const override;
    bool outputIsTerminal() const override;
    bool inputEchoes() const override;
    std::string terminalType() const override { return {}; }
    bool localeIsUtf8() const override { return false; }
    // Whether standard input is the pipe of a Cygwin or MSYS2 pty (Git
    // Bash's mintty and the like), which a Windows program meets as a pipe:
    // the pty echoes what is typed, a line at a time.
    bool inputIsPty() const override;
};

// Whether a pipe's name (as GetFileInformationByHandleEx gives it) is that
// of a Cygwin or MSYS2 pty: \msys-HEX-ptyN-from-master and the like.
bool isPtyPipeName(const std::wstring& name);

// Whether the handle is a console's output: also one open for writing
// alone, as cmd opens CON for "> CON".
bool isConsoleOutputHandle(void* handle);

// Where plain streams meet a console (input or output redirected, the other
// not), the console's code pages become 437 for the run, so that the bytes
// the program writes show as its glyphs and the line typed comes in the
// program's own code page; the restore puts back the ones found. Install the
// control handler (windows/win32/win32_console_control.h) first.
void useCodePage437AtConsole();

// Gives each standard handle that is missing the null device in its place,
// so that nothing meant for standard error can land in a file of the program.
void openMissingStandardHandles();

}  // namespace volmi
