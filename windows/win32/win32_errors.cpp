#include "windows/win32/win32_errors.h"

#include <windows.h>

#include <cerrno>

namespace volmi {

int errnoOfWindowsError(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        // A folder with no room for a new entry (a FAT root folder's 512).
        case ERROR_CANNOT_MAKE: return ENFILE;
        // No room: the disk, the user's quota, or the largest file the file
        // system takes.
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ErrorDiskQuotaExceeded:
        case ERROR_FILE_TOO_LARGE: return ENOSPC;
        // The reader of a pipe left (an anonymous pipe's, or a named pipe's
        // other end), or the handle is closed.
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
        case ERROR_INVALID_HANDLE: return EBADF;
        default: return EIO;
    }
}

}  // namespace volmi
