#pragma once
#include <string>

namespace volmi {

// The plain streams as the stream console reaches them: bytes in, bytes out,
// a look for waiting input and a wait that the break can end. Bytes move in
// blocks, never one call per byte. The POSIX form is PosixStream
// (unix/posix/posix_stream.h); tests put their own in place.
class StreamDevice {
public:
    enum class Read { Got, Nothing, End, Failed };

    virtual ~StreamDevice() = default;

    // Whether a read would return at once: bytes, or the end of the input.
    virtual bool inputWaiting() = 0;
    // While a line is read the break is armed: the break key (SIGINT, with
    // plain streams) then ends a wait instead of the run. Arming forgets a
    // break that came before.
    virtual void armBreak() = 0;
    virtual void disarmBreak() = 0;
    // Blocks until inputWaiting, or until the armed break comes, whichever
    // comes first; true for the break.
    virtual bool waitForInputOrBreak() = 0;
    // Appends what the input holds, blocking until something comes (an input
    // left non-blocking is waited on too); End at the end of the input (and
    // at a terminal that hung up); Failed when it cannot be read (see
    // readError); Nothing when the armed break ended the wait.
    virtual Read read(std::string& into) = 0;
    // The errno of the read that Failed (EIO, ENOMEM, EISDIR, ...). A form
    // whose reads never fail keeps this one.
    virtual int readError() const { return 0; }
    // All of the bytes: 0, or the errno of the write that failed (EPIPE,
    // EBADF: the output is closed or its reader left; ENOSPC, EFBIG: the
    // disk or the file-size limit is full; EIO, ...).
    virtual int write(const std::string& bytes) = 0;
};

}  // namespace volmi
