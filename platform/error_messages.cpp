#include "platform/error_messages.h"

#include <cerrno>

namespace volmi {
namespace {

// A full disk, a full quota or the file-size limit reached.
bool meansDiskFull(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
#ifdef EDQUOT  // not in every C library (mingw-w64 lacks it)
        case EDQUOT:
#endif
        case EFBIG: return true;
        default: return false;
    }
}

}  // namespace

const char* fileErrorMessage(int errorNumber) {
    if (meansDiskFull(errorNumber)) return "Disk full";
    switch (errorNumber) {
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ELOOP:
        case ENOENT:
        case ENXIO:  // a FIFO with no reader
        case ENOTDIR: return "Path/File access error";
        case EMFILE:
        case ENFILE: return "Too many files";
        case ENOMEM: return "Out of memory";
        default: return "Device I/O error";
    }
}

bool outputWasClosed(int errorNumber) {
    return errorNumber == EPIPE || errorNumber == ECONNRESET || errorNumber == EBADF;
}

const char* inputErrorMessage(int errorNumber) {
    switch (errorNumber) {
        case EISDIR:
        case EACCES: return "Path/File access error";
        case ENOMEM: return "Out of memory";
        default: return "Device I/O error";
    }
}

const char* outputErrorMessage(int errorNumber) {
    if (meansDiskFull(errorNumber)) return "Disk full";
    return errorNumber == ENOMEM ? "Out of memory" : "Device I/O error";
}

}  // namespace volmi
