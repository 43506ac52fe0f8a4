// The Win32 forms of the platform's interfaces that a test can reach: the
// transcript's file and its lock (the file system's contract), the messages
// of Windows errors, the clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cwchar>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/error_messages.h"
#include "tests/platform/file_system_contract.h"
#include "windows/win32/win32_clock.h"
#include "windows/win32/win32_console_read.h"
#include "windows/win32/win32_environment.h"
#include "windows/win32/win32_errors.h"
#include "windows/win32/win32_file_system.h"

namespace volmi {
namespace {

TEST(Win32ErrorsTest, GiveTheProgramsMessages) {
    struct Case {
        DWORD error;
        const char* message;
    };
    for (const Case& c :
         {Case{ERROR_ACCESS_DENIED, "Path/File access error"},
          Case{ERROR_SHARING_VIOLATION, "Path/File access error"},
          Case{ERROR_LOCK_VIOLATION, "Path/File access error"},
          Case{ERROR_PATH_NOT_FOUND, "Path/File access error"},
          Case{ERROR_TOO_MANY_OPEN_FILES, "Too many files"},
          Case{ERROR_CANNOT_MAKE, "Too many files"}, Case{ERROR_DISK_FULL, "Disk full"},
          Case{ERROR_HANDLE_DISK_FULL, "Disk full"}, Case{ErrorDiskQuotaExceeded, "Disk full"},
          Case{ERROR_FILE_TOO_LARGE, "Disk full"}, Case{ERROR_GEN_FAILURE, "Device I/O error"}}) {
        EXPECT_STREQ(fileErrorMessage(errnoOfWindowsError(c.error)), c.message) << c.error;
    }
}

// The reader of the output gone, whichever kind of pipe it read: the quiet
// end (EPIPE), never a report.
TEST(Win32ErrorsTest, AReaderThatLeftIsTheQuietEnd) {
    for (const DWORD error : {ERROR_BROKEN_PIPE, ERROR_NO_DATA, ERROR_PIPE_NOT_CONNECTED}) {
        EXPECT_EQ(errnoOfWindowsError(error), EPIPE) << error;
    }
}

// A console's line reads, as the streams' reader takes them: Ctrl+Z then
// Enter at the start of a line is the end of input, Ctrl+C reads on.
TEST(Win32ConsoleReadTest, CtrlZEnterAtALinesStartEndsTheInput) {
    struct Case {
        const char* name;
        bool readOk;
        DWORD got;
        DWORD error;
        char first;
        bool atLineStart;
        ConsoleRead result;
    };
    // clang-format off
    for (const Case& c : {
             Case{"a line", true, 5, ERROR_SUCCESS, 'a', true, ConsoleRead::Bytes},
             Case{"ctrl_z_enter_as_no_bytes", true, 0, ERROR_SUCCESS, 0, true, ConsoleRead::End},
             Case{"ctrl_z_enter_as_its_byte", true, 3, ERROR_SUCCESS, 0x1A, true, ConsoleRead::End},
             Case{"ctrl_z_inside_a_line", true, 3, ERROR_SUCCESS, 0x1A, false, ConsoleRead::Bytes},
             Case{"ctrl_c", true, 0, ERROR_OPERATION_ABORTED, 0, true, ConsoleRead::ReadOn},
             Case{"the_console_gone", false, 0, ERROR_INVALID_HANDLE, 0, true, ConsoleRead::End}}) {
        // clang-format on
        EXPECT_EQ(consoleReadResult(c.readOk, c.got, c.error, c.first, c.atLineStart), c.result)
            << c.name;
    }
}

// Git Bash's mintty and other Cygwin or MSYS2 terminals are pipes of these
// names; other pipes are plain pipes.
TEST(Win32EnvironmentTest, KnowsAPtysPipesByTheirNames) {
    struct Case {
        const wchar_t* name;
        bool pty;
    };
    for (const Case& c :
         {Case{L"\\msys-dd50a72ab4668b33-pty0-from-master", true},
          Case{L"\\msys-dd50a72ab4668b33-pty12-to-master", true},
          Case{L"\\cygwin-e022582115c10879-pty3-from-master", true},
          Case{L"\\msys-dd50a72ab4668b33-pty0-echoloop", false},
          Case{L"\\msys--pty0-from-master", false},
          Case{L"\\msys-dd50a72ab4668b33-pty-from-master", false},
          Case{L"\\Winsock2\\CatalogChangeListener-1f4-0", false}, Case{L"", false}}) {
        EXPECT_EQ(isPtyPipeName(c.name), c.pty)
            << std::string(c.name, c.name + std::wcslen(c.name));
    }
}

// The file system's contract for the Win32 form, in a folder of the
// test's own.
std::string folderPath;
char previousFolder[MAX_PATH];

bool enterFreshFolder() {
    char base[MAX_PATH];
    if (GetTempPathA(MAX_PATH, base) == 0) return false;
    folderPath = std::string(base) + "volmi-test-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folderPath.c_str(), nullptr);
    GetCurrentDirectoryA(MAX_PATH, previousFolder);
    return SetCurrentDirectoryA(folderPath.c_str());
}
void leaveFolder() {
    if (folderPath.empty()) return;
    SetCurrentDirectoryA(previousFolder);
    DeleteFileA((folderPath + "\\VOLMI.OUT").c_str());
    RemoveDirectoryA((folderPath + "\\VOLMI.OUT").c_str());
    RemoveDirectoryA(folderPath.c_str());
    folderPath.clear();
}
// Read as another program would while a run holds the file: sharing reads
// and writes.
std::string contents(const char* file) {
    std::string bytes;
    const HANDLE handle = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return "(cannot read)";
    char chunk[256];
    DWORD got = 0;
    while (ReadFile(handle, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(handle);
    return bytes;
}

FileSystemForm win32Form() {
    return {"Win32FileSystem",
            [] { return std::unique_ptr<FileSystem>(std::make_unique<Win32FileSystem>()); },
            enterFreshFolder,
            leaveFolder,
            contents,
            [](const char* name) { return CreateDirectoryA(name, nullptr) != 0; }};
}

INSTANTIATE_TEST_SUITE_P(Win32, FileSystemContract, ::testing::Values(win32Form()), formName);

// A current folder longer than MAX_PATH (260), as the manifest's
// longPathAware lets Windows 10 and 11 have where long paths are enabled.
TEST(Win32FileSystemLongPathTest, TheTranscriptInAFolderOf300Characters) {
    wchar_t base[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, base), 0u);
    std::wstring folder =
        std::wstring(L"\\\\?\\") + base + L"volmi-long-" + std::to_wstring(GetCurrentProcessId());
    std::vector<std::wstring> made;
    while (made.empty() || folder.size() < 4 + 300) {
        if (!made.empty())
            folder += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + made.size()));
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
        made.push_back(folder);
    }
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    const bool entered = SetCurrentDirectoryW(folder.c_str() + 4) != FALSE;
    if (entered) {
        Win32FileSystem fileSystem;
        std::unique_ptr<WritableFile> file;
        EXPECT_EQ(fileSystem.createFile("VOLMI.OUT", file), 0);
        if (file) {
            EXPECT_EQ(file->write("S> HI\r\n", 7), 0);
        }
        file.reset();
        SetCurrentDirectoryW(previous);
        const std::wstring transcript = folder + L"\\VOLMI.OUT";
        EXPECT_NE(GetFileAttributesW(transcript.c_str()), INVALID_FILE_ATTRIBUTES);
        DeleteFileW(transcript.c_str());
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
    if (!entered) GTEST_SKIP() << "this system allows no current folder of 300 characters";
}

TEST(Win32ClockTest, GivesTheDateAndTimeInTheirForms) {
    const ClockReading now = Win32Clock().now();
    EXPECT_TRUE(std::regex_match(now.date, std::regex("[01][0-9]-[0-3][0-9]-[0-9]{4}")))
        << now.date;
    EXPECT_TRUE(std::regex_match(now.time, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << now.time;
}

}  // namespace
}  // namespace volmi
