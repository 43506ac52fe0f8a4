#pragma once

namespace volmi {

// The name the program introduces itself by; the transcript's start line
// and file name carry it too.
inline constexpr char ProgramName[] = "VOLMI";

}  // namespace volmi
