#include "server/src/SqliteStorage.h"

#include "server/src/SqliteConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {
// The file holds the token-signing secret: create it readable by the
// server's user only.
void CreatePrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}
}  // namespace

SqliteStorage::SqliteStorage(const std::string& path, const StorageOptions& options)
    : SqlStorage([path, sync = options.sqliteSynchronous, lock = std::make_shared<std::mutex>()] {
                     return std::make_unique<SqliteConnection>(path, sync, lock);
                 },
                 options.poolSize, Dialect{"id INTEGER PRIMARY KEY AUTOINCREMENT", ""}) {
    if (path != ":memory:") CreatePrivateFile(path);
    Migrate();
}

}  // namespace server
