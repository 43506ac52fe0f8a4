/*
 * Hands the program's file writes straight to the page's single transcript, so a PageFile keeps no
 * state and close has nothing left to write.
 */
#include "web/page_file_system.h"

#include <cerrno>

#include "web/page_bridge.h"

namespace volmi {
namespace {

class PageFile : public WritableFile {
public:
    int write(const char* data, std::size_t size) override {
        return page::appendTranscript(data, size) ? 0 : ENOSPC;
    }
    int close() override { return 0; }
};

}  // namespace

// The name is ignored, and creating again empties what an earlier file wrote.
int PageFileSystem::createFile(const std::string&, std::unique_ptr<WritableFile>& file) {
    page::resetTranscript();
    file = std::make_unique<PageFile>();
    return 0;
}

}  // namespace volmi
