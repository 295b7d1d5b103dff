#include "server/src/SqliteStorage.h"

#include "server/src/ExclusiveFileLock.h"
#include "server/src/ServerLog.h"
#include "server/src/SqliteConnection.h"
#include "server/src/SqliteSubmissionKeyLog.h"
#include "server/src/StorageError.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {
// Makes every commit written to the WAL so far durable. The WAL file stays
// while the storage holds connections open.
void FlushWal(const std::string& walPath) {
    int fd = ::open(walPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw StorageError("cannot open " + walPath + " to flush it: " + std::strerror(errno));
    int rc = ::fdatasync(fd);
    int error = errno;
    ::close(fd);
    if (rc != 0) throw StorageError("flushing " + walPath + " failed: " + std::strerror(error));
}
}  // namespace

SqliteStorage::SqliteStorage(const std::string& path, const StorageOptions& options)
    : SqliteStorage(path, options, std::make_shared<std::mutex>(), std::make_shared<WriteHealth>()) {}

SqliteStorage::SqliteStorage(const std::string& path, const StorageOptions& options,
                             std::shared_ptr<std::mutex> writeLock, std::shared_ptr<WriteHealth> health)
    : SqlStorage([path, sync = options.sqliteSynchronous, writeLock, health] {
                     auto conn = std::make_unique<SqliteConnection>(path, sync, writeLock);
                     conn->ReportTo(health);
                     return conn;
                 },
                 options.poolSize, Dialect{"id INTEGER PRIMARY KEY AUTOINCREMENT", ""}),
      walPath_(path + "-wal"),
      writeLock_(writeLock),
      health_(health),
      // Created 0600: the file holds the token-signing secret.
      ownership_(std::make_unique<ExclusiveFileLock>(path)) {
    // The key and rank indexes in memory are right only for the one writer.
    if (!ownership_->Held()) throw StorageError("another server is using " + path);
    Migrate();
    // The score committer's connection commits without waiting for the
    // disk; with FULL its answers wait for a WAL flush instead, made on the
    // committer's second thread while the next batch is being written.
    // The checkpointer keeps the chosen mode, so a checkpoint still syncs the
    // database before the WAL is reused.
    std::function<void()> flush;
    if (options.sqliteSynchronous != "NORMAL") {
        flush = [wal = path + "-wal", health] {
            try {
                FlushWal(wal);
            } catch (const std::exception& e) {
                health->Failed(e.what());
                throw;
            }
            health->Succeeded();
        };
    }
    auto committerConn = std::make_unique<SqliteConnection>(path, "NORMAL", writeLock);
    committerConn->ReportTo(health, !flush);
    // Only this server writes the file, so its keys can live in memory.
    SqliteSubmissionKeyLog::Upgrade(*committerConn);
    auto keys = std::make_unique<SqliteSubmissionKeyLog>();
    keys->Load(*committerConn);
    keyLog_ = keys.get();
    UseSubmissionKeys(std::move(keys));
    // A log left large by an earlier run is cut back now, to nothing.
    if (WalBytes() > kWalLimitBytes) committerConn->Query("PRAGMA wal_checkpoint(TRUNCATE)");
    EnableGroupCommit(std::move(committerConn), std::move(flush));
    // The committer keeps a transaction open almost all the time under load,
    // so a passive checkpoint never gets to restart the log: between two
    // batches it restarts it itself once it is too large.
    Committer()->SetBetweenBatches([this](SqlConnection& conn) { BoundWal(conn); });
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

int64_t SqliteStorage::WalBytes() const {
    struct stat st {};
    return ::stat(walPath_.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

StorageStats SqliteStorage::Stats() const {
    StorageStats stats = SqlStorage::Stats();
    const auto [keys, bytes] = keyLog_->Usage();
    stats.idempotencyKeys = static_cast<int64_t>(keys);
    stats.idempotencyKeyBytes = static_cast<int64_t>(bytes);
    stats.walBytes = WalBytes();
    return stats;
}

void SqliteStorage::BoundWal(SqlConnection& conn) {
    const int64_t bytes = WalBytes();
    if (bytes <= kWalLimitBytes) return;
    {
        std::lock_guard lock(mutex_);
        if (!copyDone_ && bytes <= kWalLimitBytes + kWalSlackBytes) {
            // The log grows a little further while the copy runs.
            if (!copyWanted_) {
                copyWanted_ = true;
                wake_.notify_all();
            }
            return;
        }
        copyWanted_ = copyDone_ = false;
    }
    // A restart a reader kept from completing is not tried again at once:
    // each try costs a sync of the database file.
    const auto now = std::chrono::steady_clock::now();
    if (now < retryRestartAt_) return;
    if (!RestartWal(conn, "RESTART")) retryRestartAt_ = now + kRestartRetry;
}

bool SqliteStorage::RestartWal(SqlConnection& conn, const char* mode) {
    // Other writers wait on the lock rather than on SQLite's busy handler;
    // readers finish their short transactions first. RESTART cuts the file
    // back to the journal size limit, not to nothing: under load, writing
    // over blocks already there keeps the flushes of the next commits cheap.
    //
    // A reader with an old snapshot (a backup's copy, say) keeps the log from
    // starting again; waiting for it in SQLite's busy handler, as before, held
    // every writer for up to 10 s, again and again. The restart is tried
    // without waiting instead: the log then grows until the reader is done.
    struct NoBusyWait {
        SqlConnection& c;
        explicit NoBusyWait(SqlConnection& conn) : c(conn) { c.Query("PRAGMA busy_timeout = 0"); }
        ~NoBusyWait() {
            try {
                c.Query("PRAGMA busy_timeout = " + std::to_string(SqliteConnection::kBusyTimeoutMs));
            } catch (...) {
            }
        }
    };
    std::lock_guard checkpoint(checkpointing_);
    std::lock_guard lock(*writeLock_);
    NoBusyWait noWait(conn);
    auto result = conn.Query(std::string("PRAGMA wal_checkpoint(") + mode + ")");
    return result.Empty() || result.Int(0, 0) == 0;  // 1: a reader kept it from completing
}

// A failed pass (a full disk, say) is logged and tried again after a pause
// that doubles up to kCheckpointBackOffMax, on a fresh connection; the
// thread never stops before the storage does.
void SqliteStorage::CheckpointLoop(std::string path, std::string synchronous) {
    std::unique_ptr<SqliteConnection> conn;
    uint64_t seen = Generation();
    std::chrono::milliseconds backOff{0};
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool asked = wake_.wait_for(lock, backOff.count() ? backOff : kCopyEvery, [&] {
            return stopping_ || (!backOff.count() && copyWanted_ && !copyDone_);
        });
        if (stopping_) return;
        lock.unlock();
        try {
            if (!conn) conn = std::make_unique<SqliteConnection>(path, synchronous);
            const uint64_t now = Generation();
            // No batch since the last pass: nothing else restarts the log,
            // and with no load to slow down the file gives its space back.
            if (!asked && now == seen && WalBytes() > kWalIdleBytes) {
                RestartWal(*conn, "TRUNCATE");
            } else {
                std::lock_guard checkpoint(checkpointing_);
                conn->Query("PRAGMA wal_checkpoint(PASSIVE)");
            }
            seen = now;
            if (backOff.count()) ServerLog::Info("SQLite checkpoints go on again");
            backOff = std::chrono::milliseconds{0};
        } catch (const std::exception& e) {
            conn.reset();
            backOff = std::min(std::max(backOff * 2, 2 * kCopyEvery), kCheckpointBackOffMax);
            ServerLog::Warning(std::string("SQLite checkpoint failed, trying again in ") +
                               std::to_string(backOff.count()) + " ms: " + e.what());
        }
        lock.lock();
        // Unless the committer restarted the log meanwhile without it.
        if (asked && copyWanted_) copyDone_ = true;
    }
}

}  // namespace server
