#pragma once
#include "server/src/ExclusiveFileLock.h"
#include "server/src/SqlStorage.h"
#include "server/src/SqliteConnection.h"
#include "server/src/SqliteSubmissionKeyLog.h"

#include <chrono>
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
// WAL checkpoints run on a background thread (passive: they never wait for
// or block writers), every tenth of a second and whenever the log has passed
// its limit: small copies, often, keep the disk free of long flushes that
// would hold up the commits' own. The log can only start again from its
// beginning while no write goes on, and the committer writes almost all the
// time under load, so it restarts the log itself between two batches: right
// after a background copy has put nearly every page into the database, when
// the restart has just the last batch or two to copy and costs a few
// milliseconds, not the whole log's copy and flush.
class SqliteStorage final : public SqlStorage {
public:
    SqliteStorage(const std::string& path, const StorageOptions& options);
    ~SqliteStorage() override;
    // One server owns the file, so it sees every write.
    std::optional<uint64_t> WriteGeneration() const override { return Generation(); }
    StorageStats Stats() const override;
    bool WritesFailing() const override { return health_->Failing(); }
    // Past this size the write-ahead log is copied into the database and
    // restarted; past the limit and the slack it is restarted at once, even
    // while the copy ahead of the restart is still running.
    static constexpr int64_t kWalLimitBytes = SqliteConnection::kJournalSizeLimit;
    static constexpr int64_t kWalSlackBytes = 8 << 20;
    // A log larger than this is emptied once the writes pause.
    static constexpr int64_t kWalIdleBytes = 4 << 20;
    static constexpr std::chrono::milliseconds kCopyEvery{100};
    // A failed checkpoint is tried again after a pause doubling up to this.
    static constexpr std::chrono::milliseconds kCheckpointBackOffMax{30000};

private:
    SqliteStorage(const std::string& path, const StorageOptions& options, std::shared_ptr<std::mutex> writeLock,
                  std::shared_ptr<WriteHealth> health);
    void CheckpointLoop(std::string path, std::string synchronous);
    int64_t WalBytes() const;
    // Between two batches: asks for a background copy once the log has
    // passed the limit, and restarts it once that copy is done.
    void BoundWal(SqlConnection& conn);
    // Copies the whole log into the database and starts it again from its
    // beginning, on `conn`; `mode` is RESTART, or TRUNCATE to empty the file.
    // False when a reader kept the restart from completing.
    bool RestartWal(SqlConnection& conn, const char* mode);

    std::string walPath_;
    std::shared_ptr<std::mutex> writeLock_;
    std::shared_ptr<WriteHealth> health_;
    const SqliteSubmissionKeyLog* keyLog_ = nullptr;  // owned by SqlStorage
    std::unique_ptr<ExclusiveFileLock> ownership_;
    // One checkpoint at a time: a second one would spin in SQLite's busy
    // handler (sleeping in steps of milliseconds) instead of waiting just
    // as long as the first takes.
    std::mutex checkpointing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Under mutex_: the committer wants a copy; a copy asked for is done.
    bool copyWanted_ = false;
    bool copyDone_ = false;
    // (committer thread) no restart before this, after one a reader blocked
    std::chrono::steady_clock::time_point retryRestartAt_{};
    static constexpr std::chrono::milliseconds kRestartRetry{1000};
    std::thread checkpointer_;
};

}  // namespace server
