#include "platform/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/DurableFiles.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Value types as stored in the "type" column.
constexpr int kInt = 0, kFloat = 1, kString = 2;

// Codes that mean the bytes themselves are bad, as opposed to the file being
// busy, locked, unreadable or on a full disk.
bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// Creates the file with mode 0600 before SQLite sees it (SQLite gives its
// journal the same mode), or tightens the mode of an existing one.
void PrepareFile(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
        ::close(fd);
    }
}

// An integer value as a 32-bit int. One edited outside the game may be
// written as text ("3") or lie outside the range: the text is read as its
// number and the number is brought into the range, both with a log line.
std::optional<int32_t> ReadInt(sqlite3_stmt* stmt, const std::string& key) {
    int64_t value = 0;
    if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        const std::string_view digits(text ? text : "");
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) value = digits.starts_with('-') ? INT64_MIN : INT64_MAX;
        else if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
        Log::Warning("Preference " + key + " holds its number as text; read as " + std::to_string(value));
    } else {
        value = sqlite3_column_int64(stmt, 2);
    }
    const int64_t clamped = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    if (clamped != value)
        Log::Warning("Preference " + key + " holds " + std::to_string(value) + ", out of range; read as " +
                     std::to_string(clamped));
    return static_cast<int32_t>(clamped);
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, int busyTimeoutMs)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {
    std::string reason;
    OpenResult result = Open(reason);
    if (result == OpenResult::Damaged) {
        MoveAside(reason);
        result = Open(reason);
    }
    if (result != OpenResult::Ok) {
        CloseDb();
        Log::Error("Preference store " + file_.string() + " cannot be used (" + reason +
                   "); settings are kept in memory for this run");
        return;
    }
    LoadAll();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Save();
    CloseDb();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(std::string& reason) {
    CloseDb();
    PrepareFile(file_);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    const OpenResult checked = Check(reason);
    if (checked != OpenResult::Ok) return checked;
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                            nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

// Checks the file (rolling back what a crash left in its journal first) and
// that it holds our table; an empty database gets the table.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Check(std::string& reason) {
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    // Durable commits with a rollback journal: one file at rest.
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failed(rc);
    if (verdict != "ok") {
        reason = "quick_check: " + verdict;
        return OpenResult::Damaged;
    }

    int version = -1, objects = -1;
    rc = sqlite3_prepare_v2(db_, "SELECT (SELECT user_version FROM pragma_user_version), count(*) FROM sqlite_master",
                            -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        version = sqlite3_column_int(stmt, 0);
        objects = sqlite3_column_int(stmt, 1);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failed(rc);

    if (objects == 0 && version == 0) {  // new (or never initialised) file
        if (!CreateSchema()) {
            reason = sqlite3_errmsg(db_);
            return OpenResult::Unusable;
        }
        return OpenResult::Ok;
    }
    if (version != kSchemaVersion) {
        reason = "unknown schema version " + std::to_string(version);
        return OpenResult::Damaged;
    }
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs LIMIT 0", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        reason = std::string("wrong schema: ") + sqlite3_errmsg(db_);
        return (rc & 0xFF) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

bool SqlitePreferenceStore::CreateSchema() {
    // "value" has no declared type so each value is kept exactly as bound.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
        "COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqlitePreferenceStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return;
    int skipped = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const char* keyBytes = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
        std::string key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_int(stmt, 1);
        const int stored = sqlite3_column_type(stmt, 2);
        if (type == kInt && (stored == SQLITE_INTEGER || stored == SQLITE_TEXT)) {
            if (auto value = ReadInt(stmt, key)) values_.Put(key, *value);
            else ++skipped;
        } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            values_.Put(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
        } else if (type == kFloat && stored == SQLITE_NULL) {
            values_.Put(key, std::nanf(""));  // SQLite keeps NaN as NULL
        } else if (type == kString && (stored == SQLITE_TEXT || stored == SQLITE_BLOB)) {
            const char* bytes = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 2));
            values_.Put(key, std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (skipped > 0)
        Log::Warning("Preference store " + file_.string() + ": skipped " + std::to_string(skipped) +
                     " unreadable value(s)");
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) {
    CloseDb();
    fs::path target = file_;
    target += ".damaged-" + Timestamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = file_;
        target += ".damaged-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file_, target, ec);
    if (ec) {
        Log::Error("Preference store " + file_.string() + " is damaged (" + reason + ") and could not be moved aside: " +
                   ec.message());
        fs::remove(file_, ec);
        return;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file_;
        side += suffix;
        if (fs::exists(side, ec)) {
            fs::path sideTarget = target;
            sideTarget += suffix;
            fs::rename(side, sideTarget, ec);
        }
    }
    Log::Error("Preference store " + file_.string() + " is damaged (" + reason + "); moved aside to " +
               target.string() + ", starting fresh");
}

void SqlitePreferenceStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) {
        if (inTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    inTransaction_ = false;
}

bool SqlitePreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Fail(const char* what) {
    if (!replay_)
        Log::Error("Preference store " + file_.string() + ": " + what + " failed: " + sqlite3_errmsg(db_) +
                   " (retried on the next Save)");
    replay_ = true;
    if (sqlite3_get_autocommit(db_)) inTransaction_ = false;  // SQLite rolled the transaction back
}

bool SqlitePreferenceStore::BeginIfNeeded() {
    if (inTransaction_) return true;
    if (!Exec("BEGIN IMMEDIATE")) {
        Fail("starting a transaction");
        return false;
    }
    inTransaction_ = true;
    return true;
}

void SqlitePreferenceStore::WriteValue(const std::string& key, const MemoryPreferenceStore::Value& value) {
    if (!BeginIfNeeded()) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) Fail("writing a value");
    sqlite3_reset(upsert_);
}

void SqlitePreferenceStore::WriteDelete(const std::string& key) {
    if (!BeginIfNeeded()) return;
    sqlite3_reset(erase_);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(erase_) != SQLITE_DONE) Fail("deleting a value");
    sqlite3_reset(erase_);
}

// Records a change and sends it to the database (unless a replay is already
// due, which will carry it).
void SqlitePreferenceStore::Changed(const std::string& key) {
    if (!db_) return;
    changed_.insert(key);
    if (replay_) return;
    const auto& values = values_.Values();
    if (auto it = values.find(key); it != values.end())
        WriteValue(key, it->second);
    else
        WriteDelete(key);
}

// Writes every change since the last commit again, from memory.
bool SqlitePreferenceStore::Replay() {
    replay_ = false;
    if (!BeginIfNeeded()) return false;
    if (clearedAll_ && !Exec("DELETE FROM prefs")) {
        Fail("deleting all values");
        return false;
    }
    for (const auto& key : changed_) {
        const auto& values = values_.Values();
        if (auto it = values.find(key); it != values.end())
            WriteValue(key, it->second);
        else
            WriteDelete(key);
        if (replay_) return false;
    }
    return true;
}

int32_t SqlitePreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}
float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}
std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}
bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.HasKey(key); }

void SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) {
    values_.SetInt(key, value);
    Changed(key);
}
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    Changed(key);
}
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    Changed(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    Changed(key);
}

void SqlitePreferenceStore::DeleteAll() {
    values_.DeleteAll();
    if (!db_) return;
    changed_.clear();
    clearedAll_ = true;
    if (replay_ || !BeginIfNeeded()) return;
    if (!Exec("DELETE FROM prefs")) Fail("deleting all values");
}

void SqlitePreferenceStore::Save() {
    if (!db_) return;
    if (replay_ && !Replay()) return;
    if (!inTransaction_) return;
    if (!Exec("COMMIT")) {
        Fail("committing");
        return;
    }
    inTransaction_ = false;
    changed_.clear();
    clearedAll_ = false;
    DurableFiles::Flush();
}

}  // namespace platform
