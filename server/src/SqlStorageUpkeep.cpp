// SqlStorage: refresh-token chains, quotas and the retention job.
#include "server/src/SqlStorage.h"

#include "server/src/StorageError.h"
#include "server/src/WriteTransaction.h"

namespace server {
namespace {
constexpr int64_t kPurgeChunk = 5000;

// Deletes `table` rows matching `where` (with $1 the cutoff) in chunks, so
// no single statement holds the write lock long.
int64_t PurgeChunks(SqlConnection& c, const std::string& table, const std::string& key, const std::string& where,
                    int64_t cutoff) {
    const std::string sql = "DELETE FROM " + table + " WHERE " + key + " IN (SELECT " + key + " FROM " + table +
                            " WHERE " + where + " LIMIT $2) RETURNING 1";
    int64_t total = 0;
    for (;;) {
        auto rows = c.Query(sql, {cutoff, kPurgeChunk});
        total += static_cast<int64_t>(rows.rows.size());
        if (static_cast<int64_t>(rows.rows.size()) < kPurgeChunk) return total;
    }
}
}  // namespace

void SqlStorage::StoreRefreshToken(const std::string& hash, const std::string& family, const std::string& userId,
                                   int64_t expiresUs) {
    auto c = Connection();
    c->Query("INSERT INTO refresh_tokens (token_hash, family, user_id, expires_us) VALUES ($1, $2, $3, $4) "
             "ON CONFLICT (token_hash) DO NOTHING",
             {hash, family, userId, expiresUs});
}

// Spending the old token and storing the next are one transaction: a reuse
// that revokes the family waits for it (the spent row is locked), so its
// revocation also reaches the next token. The family check at every spend
// refuses a token that a revocation running at the same moment missed.
RefreshUse SqlStorage::RotateRefreshToken(const std::string& hash, const RefreshToken& next, int64_t nowUs,
                                          std::string& userId) {
    auto c = Connection();
    WriteTransaction tx(*c);
    auto row = c->Query("SELECT family, user_id FROM refresh_tokens WHERE token_hash = $1", {hash});
    if (row.Empty()) return RefreshUse::Unknown;
    const std::string family = row.Text(0, 0);
    userId = row.Text(0, 1);
    auto spent = c->Query("UPDATE refresh_tokens SET spent_us = $2 WHERE token_hash = $1 AND family = $3 AND "
                          "spent_us IS NULL AND revoked = 0 AND NOT EXISTS (SELECT 1 FROM refresh_tokens f "
                          "WHERE f.family = $3 AND f.revoked <> 0) RETURNING 1",
                          {hash, nowUs, next.family});
    if (!spent.Empty()) {
        c->Query("INSERT INTO refresh_tokens (token_hash, family, user_id, expires_us) VALUES ($1, $2, $3, $4)",
                 {next.hash, next.family, next.userId, next.expiresUs});
        tx.Commit();
        return RefreshUse::Ok;
    }
    c->Query("UPDATE refresh_tokens SET revoked = 1 WHERE family = $1", {family});
    tx.Commit();
    return RefreshUse::Reused;
}

int64_t SqlStorage::CountEventsSince(const std::string& installId, int64_t sinceUs) {
    auto c = Connection();
    return c->Query("SELECT COUNT(*) FROM analytics_events WHERE install_id = $1 AND receive_time_us >= $2",
                    {installId, sinceUs})
        .Int(0, 0);
}

int64_t SqlStorage::Purge(const RetentionCutoffs& cut) {
    auto c = Connection();
    int64_t total = 0;
    total += PurgeChunks(*c, "analytics_events", "id", "receive_time_us < $1", cut.eventsUs);
    total += PurgeChunks(*c, "attributions", "id", "receive_time_us < $1", cut.eventsUs);
    total += PurgeChunks(*c, "short_links", "code", "create_time_us < $1", cut.linksUs);
    total += PurgeChunks(*c, "refresh_tokens", "token_hash", "expires_us < $1", cut.refreshTokensUs);
    total += static_cast<int64_t>(
        c->Query("DELETE FROM usage_counts WHERE day_number < $1 RETURNING 1", {cut.quotaDay}).rows.size());
    // Composite key: delete by time alone, in one statement (the rows are small).
    total += static_cast<int64_t>(
        c->Query("DELETE FROM submission_keys WHERE create_time_us < $1 RETURNING 1", {cut.idempotencyKeysUs})
            .rows.size());
    return total;
}

}  // namespace server
