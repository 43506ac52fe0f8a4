#pragma once

namespace volmi {

// The errno that names a Windows error code for the program's messages
// (platform/error_messages.h): the access errors, the open-file limit, a
// full disk, a pipe whose reader left and a closed handle by their own, the
// rest as an I/O error.
int errnoOfWindowsError(unsigned long windowsError);

}  // namespace volmi
