#pragma once
#include "platform/process_environment.h"

namespace volmi {

// The process environment as the Windows host asks it: also whether standard
// input is the pipe of a Cygwin or MSYS2 pty (Git Bash's mintty and the
// like), which a Windows program meets as a pipe while the pty echoes each
// line typed. The Win32 form is Win32Environment
// (windows/win32/win32_environment.h); tests put their own in place.
class WindowsEnvironment : public ProcessEnvironment {
public:
    virtual bool inputIsPty() const = 0;
};

}  // namespace volmi
