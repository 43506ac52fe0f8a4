#pragma once
#include "platform/file_system.h"

namespace volmi {

// Files through CreateFileW, in the current directory. A file is kept for
// this run alone by an exclusive LockFileEx that does not wait, taken on a
// byte far past any end the file can reach: it keeps a second run out
// without keeping anyone from reading what the file holds. The file is
// emptied only once the lock is held. Windows errors come back as the errno
// of the same message (windows/win32/win32_errors.h).
class Win32FileSystem : public FileSystem {
public:
    int createFile(const std::string& name, std::unique_ptr<WritableFile>& file) override;
};

}  // namespace volmi
