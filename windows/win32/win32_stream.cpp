#include "windows/win32/win32_stream.h"

#include <windows.h>

#include <cerrno>
#include <string>

#include "windows/win32/win32_console_control.h"
#include "windows/win32/win32_console_read.h"
#include "windows/win32/win32_errors.h"

namespace volmi {

// Shared by the stream and its thread, so that it lives on for a thread
// still blocked in ReadFile when the stream goes.
struct Win32Stream::Reader {
    HANDLE input = INVALID_HANDLE_VALUE;
    bool fromConsole = false;
    CRITICAL_SECTION lock;
    HANDLE ready = nullptr;  // manual reset: bytes are held, or the input ended
    HANDLE room = nullptr;   // auto reset: the stream took what was held
    std::string held;
    bool ended = false;
    int error = 0;  // the errno of a read that failed; 0 for the end

    Reader() { InitializeCriticalSection(&lock); }
    ~Reader() {
        DeleteCriticalSection(&lock);
        if (ready) CloseHandle(ready);
        if (room) CloseHandle(room);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

namespace {

// What the thread holds before it waits for the stream to take it.
constexpr std::size_t HeldLimit = 1 << 20;

// Whether a failed read of a pipe or a file is its end: the writer of a pipe
// gone (the usual end of an anonymous pipe), a named pipe's other end gone,
// or the end of a file. Any other is a read error.
bool endsInput(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
        case ERROR_BROKEN_PIPE:
        case ERROR_PIPE_NOT_CONNECTED:
        case ERROR_NO_DATA:
        case ERROR_HANDLE_EOF: return true;
        default: return false;
    }
}

DWORD WINAPI readInput(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Win32Stream::Reader>> owner(
        static_cast<std::shared_ptr<Win32Stream::Reader>*>(parameter));
    Win32Stream::Reader& reader = **owner;
    static thread_local char chunk[65536];
    bool atLineStart = true;
    for (;;) {
        DWORD got = 0;
        SetLastError(ERROR_SUCCESS);
        const BOOL readOk = ReadFile(reader.input, chunk, sizeof chunk, &got, nullptr);
        if (reader.fromConsole) {
            const ConsoleRead result =
                consoleReadResult(readOk != FALSE, got, GetLastError(), chunk[0], atLineStart);
            if (result == ConsoleRead::ReadOn) continue;
            if (result == ConsoleRead::End) got = 0;
            atLineStart = got > 0 && chunk[got - 1] == '\n';
        }
        const DWORD readFailure = readOk ? ERROR_SUCCESS : GetLastError();
        EnterCriticalSection(&reader.lock);
        const bool ended = !readOk || got == 0;
        if (ended) {
            reader.ended = true;
            if (!reader.fromConsole && !endsInput(readFailure)) {
                reader.error = errnoOfWindowsError(readFailure);
            }
        } else {
            reader.held.append(chunk, got);
        }
        const bool full = reader.held.size() >= HeldLimit;
        SetEvent(reader.ready);
        LeaveCriticalSection(&reader.lock);
        if (ended) return 0;
        if (full) WaitForSingleObject(reader.room, INFINITE);
    }
}

}  // namespace

Win32Stream::Win32Stream() : output_(GetStdHandle(STD_OUTPUT_HANDLE)) {}

Win32Stream::~Win32Stream() = default;

int Win32Stream::readError() const { return reader_ ? reader_->error : 0; }

void Win32Stream::startReader() {
    if (reader_) return;
    reader_ = std::make_shared<Reader>();
    reader_->input = GetStdHandle(STD_INPUT_HANDLE);
    reader_->fromConsole = GetFileType(reader_->input) == FILE_TYPE_CHAR;
    reader_->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    reader_->room = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    auto* parameter = new std::shared_ptr<Reader>(reader_);
    const HANDLE thread = CreateThread(nullptr, 0, readInput, parameter, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
    } else {
        delete parameter;
        reader_->ended = true;  // nothing can be read: the input is at its end
        SetEvent(reader_->ready);
    }
}

bool Win32Stream::inputWaiting() {
    startReader();
    return WaitForSingleObject(reader_->ready, 0) == WAIT_OBJECT_0;
}

void Win32Stream::armBreak() { armConsoleBreak(); }

void Win32Stream::disarmBreak() { disarmConsoleBreak(); }

bool Win32Stream::waitForInputOrBreak() {
    startReader();
    const HANDLE handles[] = {static_cast<HANDLE>(consoleBreakEvent()), reader_->ready};
    return WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0;
}

StreamDevice::Read Win32Stream::read(std::string& into) {
    startReader();
    WaitForSingleObject(reader_->ready, INFINITE);
    EnterCriticalSection(&reader_->lock);
    Read result = reader_->error != 0 ? Read::Failed : Read::End;
    if (!reader_->held.empty()) {
        into += reader_->held;
        reader_->held.clear();
        result = Read::Got;
    }
    if (!reader_->ended) ResetEvent(reader_->ready);
    SetEvent(reader_->room);
    LeaveCriticalSection(&reader_->lock);
    return result;
}

int Win32Stream::write(const std::string& bytes) {
    lineEnded_.clear();
    for (const char c : bytes) {
        if (c == '\n') lineEnded_ += '\r';
        lineEnded_ += c;
    }
    const char* data = lineEnded_.data();
    std::size_t size = lineEnded_.size();
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        if (!WriteFile(output_, data, chunk, &written, nullptr)) {
            return errnoOfWindowsError(GetLastError());
        }
        if (written == 0) return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

}  // namespace volmi
