#pragma once
#include <filesystem>
#include <string>
#include <unordered_set>

#include "platform/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop preference store: one SQLite file (mode 0600).
// Reads are served from memory. Each write goes to the database at once,
// inside an open transaction; Save() commits it durably. A crash therefore
// loses at most the writes since the last Save() and leaves the file whole.
//
// Opening a damaged file (not a database, failing its check, or holding
// something other than our table) moves it aside as
// "<file>.damaged-<timestamp>" with a log line, and the store starts empty.
// A file that is only busy (another instance writing) or unreadable is left
// alone: the store then keeps its values in memory for this run.
class SqlitePreferenceStore : public PreferenceStore {
public:
    explicit SqlitePreferenceStore(std::filesystem::path file, int busyTimeoutMs = 1000);
    ~SqlitePreferenceStore() override;  // commits
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

    // False when the file could not be used and values live only in memory.
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

private:
    enum class OpenResult { Ok, Damaged, Unusable };

    OpenResult Open(std::string& reason);
    OpenResult Check(std::string& reason);
    bool CreateSchema();
    void LoadAll();
    void MoveAside(const std::string& reason);
    void CloseDb();

    bool Exec(const char* sql);
    bool BeginIfNeeded();
    void WriteValue(const std::string& key, const MemoryPreferenceStore::Value& value);
    void WriteDelete(const std::string& key);
    void Changed(const std::string& key);
    bool Replay();
    void Fail(const char* what);

    std::filesystem::path file_;
    int busyTimeoutMs_;
    MemoryPreferenceStore values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool inTransaction_ = false;
    // Keys changed since the last commit (and whether everything was deleted
    // meanwhile). When a write could not reach the database, or SQLite rolled
    // the transaction back, `replay_` is set and the next Save() writes these
    // keys again from memory before committing. Keys nobody touched are never
    // rewritten, so another instance's saved values are not clobbered.
    std::unordered_set<std::string> changed_;
    bool clearedAll_ = false;
    bool replay_ = false;
};

}  // namespace platform
