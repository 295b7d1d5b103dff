#pragma once
#include "server/src/SqlStorage.h"

namespace server {

// The embedded default: one SQLite file in WAL mode. Each request thread
// gets its own connection; writers take the write lock when their
// transaction starts, so two writers never dead-lock on an upgrade.
class SqliteStorage final : public SqlStorage {
public:
    SqliteStorage(const std::string& path, const StorageOptions& options);
};

}  // namespace server
