#pragma once
#include "server/src/SqlConnection.h"
#include "server/src/WriteHealth.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A connection to the server's SQLite file: WAL journal, the chosen
// synchronous mode, a busy wait instead of instant lock errors, and a cache
// of prepared statements.
class SqliteConnection final : public SqlConnection {
public:
    // A restarted write-ahead log file is cut back to this size.
    static constexpr int64_t kJournalSizeLimit = 48 << 20;
    // How long a statement waits for a lock held by another process.
    static constexpr int kBusyTimeoutMs = 10000;
    // Connections to one file share `writeLock`: writers queue on it instead
    // of meeting SQLite's busy lock, whose retry sleeps would add milliseconds.
    SqliteConnection(const std::string& path, const std::string& synchronous,
                     std::shared_ptr<std::mutex> writeLock = std::make_shared<std::mutex>());
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool Healthy() const override { return db_ != nullptr; }
    // Failed writes for want of disk (full, I/O errors) and committed write
    // transactions are reported to `health`.
    // `commits`: whether a commit here counts as a write that went through
    // (not where a flush of its own follows, which then counts instead).
    void ReportTo(std::shared_ptr<WriteHealth> health, bool commits = true) {
        health_ = std::move(health);
        commitsCount_ = commits;
    }

private:
    sqlite3_stmt* Prepare(const std::string& sql);
    void Exec(const char* sql);
    [[noreturn]] void Fail(const std::string& what, int code);
    void NoteFailure(int code, const std::string& message);

    sqlite3* db_ = nullptr;
    std::shared_ptr<std::mutex> writeLock_;
    std::unique_lock<std::mutex> writing_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::shared_ptr<WriteHealth> health_;
    bool commitsCount_ = true;
};

}  // namespace server
