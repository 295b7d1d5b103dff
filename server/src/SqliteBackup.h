#pragma once
#include <chrono>
#include <string>

namespace server {

// A consistent copy of a SQLite store, taken with SQLite's online backup in
// steps within one read transaction (one snapshot), so a server may keep
// writing meanwhile.
class SqliteBackup {
public:
    static constexpr int kStepPages = 1024;  // 4 MiB of 4 KiB pages a step
    static constexpr std::chrono::milliseconds kStepPause{2};
    // Copies the database at `dbPath` into `target`, which must not exist
    // (it is created with mode 0600). Throws StorageError naming the problem.
    static void Copy(const std::string& dbPath, const std::string& target);
};

}  // namespace server
