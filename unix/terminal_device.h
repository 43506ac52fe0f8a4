#pragma once
#include <cstddef>
#include <string>

namespace volmi {

// The rows a cursor placement on the way out is chosen by: 0 (no text) to 25.
constexpr int RestoreRowCount = 26;

struct TerminalSize {
    int rows;
    int columns;
};

// The bytes that hand the terminal back, apart from its mode: the common part
// (attributes off, cursor visible, keypad transmit off, ...) and the cursor
// placement for each row of the last text (0 for none to 25).
struct RestoreSequence {
    std::string commonBytes;
    std::string rowPlacement[RestoreRowCount];
};

// The terminal as the terminal console reaches it: keys in, bytes out, its
// mode, its size and what job control and resizing tell it. The POSIX form
// is PosixTerminal (unix/posix/posix_terminal.h); tests put their own in place.
class TerminalDevice {
public:
    enum class Wait {
        Input,    // bytes are waiting to be read
        Timeout,  // nothing came in time
        Event,    // the program was continued or the terminal resized: see takeEvents
    };
    enum class Read { Got, Nothing, End, Failed };
    struct Events {
        bool continued = false;
        bool resized = false;
    };

    virtual ~TerminalDevice() = default;

    // Notes the mode the terminal is in, arms its restore (the mode found plus
    // the given bytes) for every way out and every stop, and switches to raw
    // keys. Returns 0, or the errno of the step that failed (EMFILE: no
    // descriptor for the job-control pipe, ENOTTY, EIO, ...; ENOMEM: no
    // memory for the restore bytes), with the terminal left as it was.
    virtual int take(const RestoreSequence& restore) = 0;
    // New restore bytes (the terminal's size changed them); false when they
    // cannot be armed, the previous ones staying in force.
    virtual bool rearm(const RestoreSequence& restore) = 0;
    // Raw keys again after the program was stopped and continued.
    virtual bool retake() = 0;
    // The row of the last text (0-25), for the cursor placement on the way out.
    virtual void setRestoreRow(int row) = 0;
    // Hands the terminal back for good (the restore bytes, the mode found).
    virtual void release() = 0;

    // Blocks until input, an event or the timeout (-1: none).
    virtual Wait wait(int timeoutMs) = 0;
    // Appends what the terminal has sent; End when it is closed or gone
    // (EIO after a hang-up, ENXIO, EBADF); Failed when the read fails for
    // another reason (ENOMEM, EFAULT, EINVAL, ...: see readError).
    virtual Read read(std::string& into) = 0;
    // The errno of the read that Failed. A form whose reads never fail keeps
    // this one.
    virtual int readError() const { return 0; }
    // All of the bytes: 0, or the errno of the write that failed (EIO,
    // ENXIO, EPIPE, EBADF: the terminal is gone; anything else a failure).
    virtual int write(const std::string& bytes) = 0;
    virtual void discardInput() = 0;
    virtual TerminalSize size() const = 0;
    // What happened since the last call, and clears it.
    virtual Events takeEvents() = 0;
    // Ctrl+Z: the terminal is handed back and the program's whole job stops
    // by SIGTSTP, as with the terminal's own suspend key; returns once it is
    // continued.
    virtual void suspend() = 0;
    // Whether standard error writes to this same terminal.
    virtual bool sharesScreenWithErrors() const = 0;
};

}  // namespace volmi
