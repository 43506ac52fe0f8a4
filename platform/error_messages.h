#pragma once

namespace volmi {

// The message that the fatal-error report shows for a failing file
// operation, from its errno: "Path/File access error", "Too many files",
// "Disk full" (ENOSPC, EDQUOT, EFBIG), "Out of memory" (ENOMEM) or "Device
// I/O error".
const char* fileErrorMessage(int errorNumber);

// Whether a failed write to the output means only that nobody reads it any
// more (EPIPE: the reader left; ECONNRESET: a socket's reader left with
// output unread; EBADF: the output was closed): the quiet end of the run,
// like the end of the input.
bool outputWasClosed(int errorNumber);

// The fatal report's message for a read of standard input that failed (not
// its end): "Path/File access error" (EISDIR, EACCES: standard input a
// directory), "Out of memory" (ENOMEM) or "Device I/O error".
const char* inputErrorMessage(int errorNumber);

// The fatal report's message for any other failed write to the output:
// "Disk full" (ENOSPC, EDQUOT, EFBIG), "Out of memory" (ENOMEM) or "Device
// I/O error".
const char* outputErrorMessage(int errorNumber);

}  // namespace volmi
