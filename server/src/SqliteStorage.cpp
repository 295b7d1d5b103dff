#include "server/src/SqliteStorage.h"

#include "server/src/ServerLog.h"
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
    CreatePrivateFile(path);
    Migrate();
    EnableGroupCommit();
    checkpointer_ = std::thread([this, path, sync = options.sqliteSynchronous] { CheckpointLoop(path, sync); });
}

SqliteStorage::~SqliteStorage() {
    StopGroupCommit();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    checkpointer_.join();
}

void SqliteStorage::CheckpointLoop(std::string path, std::string synchronous) {
    try {
        SqliteConnection conn(path, synchronous);
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; })) {
            lock.unlock();
            conn.Query("PRAGMA wal_checkpoint(PASSIVE)");
            lock.lock();
        }
    } catch (const std::exception& e) {
        ServerLog::Warning(std::string("SQLite checkpoints stopped: ") + e.what());
    }
}

}  // namespace server
