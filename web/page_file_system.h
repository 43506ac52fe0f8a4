#pragma once
#include "platform/file_system.h"

namespace volmi {

// The transcript's file system in the browser: the file lives in the page's
// memory, and the page offers what has been written so far as a download
// (<a id="transcript" download="VOLMI.OUT">). A page that runs out of its
// room for the file reports ENOSPC, as a full disk would.
class PageFileSystem : public FileSystem {
public:
    int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) override;
};

}  // namespace volmi
