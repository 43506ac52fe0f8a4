#pragma once

namespace volmi {

// The errno that names a Windows error code for the program's messages
// (platform/error_messages.h): the access errors, the open-file limit and a
// folder with no room for a new entry, a full disk, a pipe whose reader left
// and a closed handle by their own, the rest as an I/O error.
int errnoOfWindowsError(unsigned long windowsError);

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers do not name.
constexpr unsigned long ErrorDiskQuotaExceeded = 1295;

}  // namespace volmi
