#include "server/src/PostgresStorage.h"

#include "server/src/PostgresConnection.h"

namespace server {

PostgresStorage::PostgresStorage(const std::string& url, const StorageOptions& options)
    : SqlStorage([url] { return std::make_unique<PostgresConnection>(url); }, options.poolSize,
                 Dialect{"id BIGSERIAL PRIMARY KEY", "SELECT pg_advisory_xact_lock(7350001)"}) {
    Migrate();
}

}  // namespace server
