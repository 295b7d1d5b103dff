#pragma once
#include "server/src/SqlStorage.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace server {

// The embedded default: one SQLite file in WAL mode. Each request thread
// gets its own connection; writers take the write lock when their
// transaction starts, so two writers never dead-lock on an upgrade.
//
// Score writes go through a group committer (SqlStorage::EnableGroupCommit):
// this server owns the file, so ranks can come from memory.
//
// WAL checkpoints run on a background thread once a second (passive: they
// never wait for or block writers) instead of inside the commit that happens
// to cross the WAL size limit, which kept that request waiting for the copy.
class SqliteStorage final : public SqlStorage {
public:
    SqliteStorage(const std::string& path, const StorageOptions& options);
    ~SqliteStorage() override;
    // One server owns the file, so it sees every write.
    std::optional<uint64_t> WriteGeneration() const override { return Generation(); }
    StorageStats Stats() const override;
    // The write-ahead log is checkpointed and cut back to nothing once it
    // passes this size.
    static constexpr int64_t kWalLimitBytes = 16 << 20;

private:
    SqliteStorage(const std::string& path, const StorageOptions& options, std::shared_ptr<std::mutex> writeLock);
    void CheckpointLoop(std::string path, std::string synchronous);
    int64_t WalBytes() const;
    // A TRUNCATE checkpoint on `conn` when the log has grown past the limit.
    void BoundWal(SqlConnection& conn);

    std::string walPath_;
    std::shared_ptr<std::mutex> writeLock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
