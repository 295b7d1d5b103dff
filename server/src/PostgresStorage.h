#pragma once
#include "server/src/SqlStorage.h"

namespace server {

// PostgreSQL for deployments with several server instances: they share one
// database and nothing else. Schema migrations take an advisory lock, so
// instances that start together migrate once.
class PostgresStorage final : public SqlStorage {
public:
    PostgresStorage(const std::string& url, const StorageOptions& options);
};

}  // namespace server
