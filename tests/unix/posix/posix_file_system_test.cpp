// The file system's contract for the POSIX form.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/file_system_contract.h"
#include "unix/posix/posix_file_system.h"

namespace volmi {
namespace {

struct PosixForm {
    using FileSystem = PosixFileSystem;

    class Folder {
    public:
        bool enter() {
            char pattern[] = "/tmp/volmi-file-system-XXXXXX";
            if (mkdtemp(pattern) == nullptr || getcwd(previous_, sizeof previous_) == nullptr)
                return false;
            path_ = pattern;
            return chdir(path_.c_str()) == 0;
        }
        void leave() {
            if (path_.empty()) return;
            EXPECT_EQ(chdir(previous_), 0);
            EXPECT_EQ(std::system(("rm -rf " + path_).c_str()), 0);
        }

    private:
        std::string path_;
        char previous_[4096] = {};
    };

    static std::string contents(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool makeFolder(const char* name) { return mkdir(name, 0755) == 0; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(PosixFileSystem, FileSystemContract, PosixForm);

}  // namespace
}  // namespace volmi
