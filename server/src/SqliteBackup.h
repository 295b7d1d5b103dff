#pragma once
#include <string>

namespace server {

// A consistent copy of a SQLite store, taken with SQLite's online backup in
// one step (one read snapshot), so a server may keep writing meanwhile.
class SqliteBackup {
public:
    // Copies the database at `dbPath` into `target`, which must not exist
    // (it is created with mode 0600). Throws StorageError naming the problem.
    static void Copy(const std::string& dbPath, const std::string& target);
};

}  // namespace server
