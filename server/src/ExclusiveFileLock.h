#pragma once
#include <string>

namespace server {

// An exclusive lock (flock) on a file, held while the object lives: one
// process, one holder. The file is created 0600 when missing. Independent of
// the POSIX record locks SQLite takes on the same file, and kept open for
// the object's whole life, so it never releases theirs.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const std::string& path);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    // False when another holder has it (or the file cannot be opened).
    bool Held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace server
