#pragma once
#include "platform/file_system.h"

namespace volmi {

// open(2) and write(2) on the real file system. The open does not block (a
// FIFO without a reader fails with ENXIO). A regular file is locked with
// flock(2) before it is emptied; the lock lasts as long as the process holds
// the file open, whatever the way out. A file system without locks (ENOLCK)
// has the file emptied and written unlocked. Anything else (a character device, a
// FIFO with a reader) is written as it is, neither locked nor emptied.
class PosixFileSystem : public FileSystem {
public:
    int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) override;
};

}  // namespace volmi
