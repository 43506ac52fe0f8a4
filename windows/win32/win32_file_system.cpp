#include "windows/win32/win32_file_system.h"

#include <windows.h>

#include "windows/win32/win32_errors.h"

namespace volmi {
namespace {

// The byte the lock is taken on: 2^62, past any file's end.
constexpr DWORD LockOffsetHigh = 0x40000000;

int lastError() { return errnoOfWindowsError(GetLastError()); }

class Win32File : public WritableFile {
public:
    explicit Win32File(HANDLE handle) : handle_(handle) {}
    ~Win32File() override { close(); }
    // The handle has one owner, which closes it.
    Win32File(const Win32File&) = delete;
    Win32File& operator=(const Win32File&) = delete;

    int write(const char* data, std::size_t size) override {
        while (size > 0) {
            const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(handle_, data, chunk, &written, nullptr)) return lastError();
            data += written;
            size -= written;
        }
        return 0;
    }

    int close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return 0;
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? 0 : lastError();
    }

private:
    HANDLE handle_;
};

std::wstring wideName(const std::string& name) {
    std::wstring wide;
    for (const char c : name) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

}  // namespace

int Win32FileSystem::createFile(const std::string& name, std::unique_ptr<WritableFile>& file) {
    // Not truncated at open: a file that another run is writing must be left
    // whole, so it is emptied only once it is ours.
    const HANDLE handle =
        CreateFileW(wideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    auto opened = std::make_unique<Win32File>(handle);
    OVERLAPPED at{};
    at.OffsetHigh = LockOffsetHigh;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        return GetLastError() == ERROR_LOCK_VIOLATION ? FileInUse : lastError();
    }
    if (!SetEndOfFile(handle)) return lastError();
    file = std::move(opened);
    return 0;
}

}  // namespace volmi
