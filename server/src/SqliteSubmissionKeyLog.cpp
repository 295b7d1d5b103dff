#include "server/src/SqliteSubmissionKeyLog.h"

namespace server {

void SqliteSubmissionKeyLog::Upgrade(SqlConnection& c) {
    auto table = c.Query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'submission_keys'");
    if (table.Empty() || table.Text(0, 0).find("PRIMARY KEY (owner_id, idem_key)") == std::string::npos) return;
    c.BeginWrite();
    try {
        c.Query("CREATE TABLE submission_keys_appended (id INTEGER PRIMARY KEY, owner_id TEXT NOT NULL, "
                "idem_key TEXT NOT NULL, scores TEXT NOT NULL, create_time_us BIGINT NOT NULL)");
        c.Query("INSERT INTO submission_keys_appended (owner_id, idem_key, scores, create_time_us) "
                "SELECT owner_id, idem_key, scores, create_time_us FROM submission_keys ORDER BY create_time_us");
        c.Query("DROP TABLE submission_keys");
        c.Query("ALTER TABLE submission_keys_appended RENAME TO submission_keys");
        c.Query("CREATE INDEX submission_keys_time ON submission_keys (create_time_us)");
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
}

void SqliteSubmissionKeyLog::Load(SqlConnection& c) {
    std::lock_guard lock(mutex_);
    // In pieces, so that a large table never sits in memory as rows.
    for (int64_t after = INT64_MIN;;) {
        auto rows = c.Query("SELECT id, owner_id, idem_key FROM submission_keys WHERE id > $1 ORDER BY id LIMIT 10000",
                            {after});
        for (size_t i = 0; i < rows.rows.size(); ++i)
            index_.Put(Hash(rows.Text(i, 1), rows.Text(i, 2)), rows.Int(i, 0));
        if (rows.rows.size() < 10000) return;
        after = rows.Int(rows.rows.size() - 1, 0);
    }
}

std::optional<std::string> SqliteSubmissionKeyLog::Find(SqlConnection& c, const std::string& ownerId,
                                                        const std::string& key, int64_t notBeforeUs) {
    std::vector<int64_t> ids;
    {
        std::lock_guard lock(mutex_);
        ids = index_.Find(Hash(ownerId, key));
    }
    // A row may be another key's (the table keeps 32 bits of the hash), or
    // gone with retention.
    for (int64_t id : ids) {
        auto row = c.Query("SELECT owner_id, idem_key, scores, create_time_us FROM submission_keys WHERE id = $1", {id});
        if (row.Empty() || row.Text(0, 0) != ownerId || row.Text(0, 1) != key) continue;
        if (row.Int(0, 3) < notBeforeUs) return std::nullopt;
        return row.Text(0, 2);
    }
    return std::nullopt;
}

void SqliteSubmissionKeyLog::Record(SqlConnection& c, const std::string& ownerId, const std::string& key,
                                    const std::string& scores, int64_t nowUs) {
    std::lock_guard lock(mutex_);
    if (index_.Full()) {
        // Retention deletes the oldest rows; their entries go with a rebuild.
        auto first = c.Query("SELECT MIN(id) FROM submission_keys");
        index_.Rebuild(first.Empty() || !first.At(0, 0) ? INT64_MAX : first.Int(0, 0));
    }
    // The row id is chosen here, as SQLite would (one past the largest),
    // so that no second statement asks for it. Ids of rolled-back rows are
    // not used again; after a failure the largest is read afresh.
    if (nextId_ == 0) nextId_ = c.Query("SELECT COALESCE(MAX(id), 0) + 1 FROM submission_keys").Int(0, 0);
    const int64_t id = nextId_;
    try {
        c.Query("INSERT INTO submission_keys (id, owner_id, idem_key, scores, create_time_us) "
                "VALUES ($1, $2, $3, $4, $5)",
                {id, SqlTextRef{ownerId}, SqlTextRef{key}, SqlTextRef{scores}, nowUs});
    } catch (...) {
        nextId_ = 0;
        throw;
    }
    ++nextId_;
    // Put straight away: a repeat later in the same transaction finds it. If
    // the transaction rolls back, the entry names a row that is not there,
    // which Find rejects.
    index_.Put(Hash(ownerId, key), id);
}

std::pair<size_t, size_t> SqliteSubmissionKeyLog::Usage() const {
    std::lock_guard lock(mutex_);
    return {index_.Size(), index_.MemoryBytes()};
}

uint64_t SqliteSubmissionKeyLog::Hash(const std::string& ownerId, const std::string& key) {
    // FNV-1a over the owner, a separator no id contains, and the key.
    uint64_t h = 0xcbf29ce484222325ULL;
    auto add = [&h](unsigned char byte) {
        h ^= byte;
        h *= 0x100000001b3ULL;
    };
    for (unsigned char ch : ownerId) add(ch);
    add(0);
    for (unsigned char ch : key) add(ch);
    return h;
}

}  // namespace server
