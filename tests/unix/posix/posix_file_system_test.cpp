// The file system's contract for the POSIX form.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/platform/file_system_contract.h"
#include "unix/posix/posix_file_system.h"

namespace volmi {
namespace {

// Empty means that there is no folder to leave, which is how leaveFolder() can tell.
std::string folderPath;
char previousFolder[4096];

bool enterFreshFolder() {
    char pattern[] = "/tmp/volmi-file-system-XXXXXX";
    // mkdtemp() writes the folder's real name over the X's, so the pattern has to be a writable
    // array.
    if (mkdtemp(pattern) == nullptr || getcwd(previousFolder, sizeof previousFolder) == nullptr) {
        return false;
    }
    // Noted before the chdir(), so that leaveFolder() still removes the folder if entering it
    // fails.
    folderPath = pattern;
    return chdir(pattern) == 0;
}
void leaveFolder() {
    if (folderPath.empty()) return;
    // Back out first, so that the process does not stand in the folder while it is removed.
    EXPECT_EQ(chdir(previousFolder), 0);
    EXPECT_EQ(std::system(("rm -rf " + folderPath).c_str()), 0);
    folderPath.clear();
}

FileSystemForm posixForm() {
    return {"PosixFileSystem",
            [] { return std::unique_ptr<FileSystem>(std::make_unique<PosixFileSystem>()); },
            enterFreshFolder,
            leaveFolder,
            [](const char* file) {
                std::ifstream in(file, std::ios::binary);
                // A file that cannot be opened reads as an empty string.
                return std::string(std::istreambuf_iterator<char>(in), {});
            },
            [](const char* name) { return mkdir(name, 0755) == 0; }};
}

INSTANTIATE_TEST_SUITE_P(Posix, FileSystemContract, ::testing::Values(posixForm()), formName);

}  // namespace
}  // namespace volmi
