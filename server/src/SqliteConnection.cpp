#include "server/src/SqliteConnection.h"

#include "server/src/StorageError.h"

#include <sqlite3.h>

namespace server {
namespace {
// "$1" placeholders become SQLite's numbered "?1".
std::string ToSqlitePlaceholders(const std::string& sql) {
    std::string out = sql;
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
    return out;
}

// SQLite counts every allocation under a global mutex unless told not to;
// nothing here reads those counts. Only possible before SQLite starts.
void ConfigureOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}
}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, const std::string& synchronous,
                                   std::shared_ptr<std::mutex> writeLock)
    : writeLock_(std::move(writeLock)), writing_(*writeLock_, std::defer_lock) {
    ConfigureOnce();
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open SQLite database " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    Exec("PRAGMA journal_mode=WAL");
    Exec(synchronous == "NORMAL" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
    // Checkpoints are SqliteStorage's background work, not the committer's.
    Exec("PRAGMA wal_autocheckpoint=0");
    // After a checkpoint restarts the log, its file is cut back to this.
    Exec(("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)).c_str());
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close(db_);
}

void SqliteConnection::NoteFailure(int code, const std::string& message) {
    const int primary = code & 0xff;
    if (health_ && (primary == SQLITE_FULL || primary == SQLITE_IOERR)) health_->Failed(message);
}

void SqliteConnection::Fail(const std::string& what, int code) {
    NoteFailure(code, what + ": " + sqlite3_errmsg(db_));
    bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw StorageError(what + ": " + sqlite3_errmsg(db_), unique);
}

void SqliteConnection::Exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        NoteFailure(rc, "SQLite: " + message);
        throw StorageError(std::string("SQLite: ") + message, rc == SQLITE_CONSTRAINT_UNIQUE);
    }
}

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    std::string text = ToSqlitePlaceholders(sql);
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) Fail("SQLite prepare", rc);
    statements_.emplace(sql, stmt);
    return stmt;
}

SqlRows SqliteConnection::Query(const std::string& sql, const std::vector<SqlParam>& params) {
    sqlite3_stmt* stmt = Prepare(sql);
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (auto* n = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(stmt, index, *n);
        else if (auto* s = std::get_if<std::string>(&params[i]))
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        else if (auto* r = std::get_if<SqlTextRef>(&params[i]))
            rc = sqlite3_bind_text(stmt, index, r->text.data(), static_cast<int>(r->text.size()), SQLITE_STATIC);
        else rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) Fail("SQLite bind", rc);
    }
    SqlRows result;
    const int64_t changesBefore = sqlite3_total_changes64(db_);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            result.changed = sqlite3_total_changes64(db_) - changesBefore;
            break;
        }
        if (rc != SQLITE_ROW) Fail("SQLite", rc);
        int columns = sqlite3_column_count(stmt);
        auto& row = result.rows.emplace_back();
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            if (type == SQLITE_NULL) {
                row.emplace_back();
            } else if (type == SQLITE_INTEGER) {
                // As SQLite would write it, without its own buffer for the text.
                row.emplace_back(std::to_string(sqlite3_column_int64(stmt, c)));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
    }
    return result;
}

void SqliteConnection::BeginWrite() {
    writing_.lock();
    try {
        Exec("BEGIN IMMEDIATE");
    } catch (...) {
        writing_.unlock();
        throw;
    }
}

void SqliteConnection::Commit() {
    Exec("COMMIT");
    if (health_ && commitsCount_) health_->Succeeded();
    if (writing_.owns_lock()) writing_.unlock();
}

void SqliteConnection::Rollback() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (writing_.owns_lock()) writing_.unlock();
}

}  // namespace server
