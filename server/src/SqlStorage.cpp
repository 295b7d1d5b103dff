#include "server/src/SqlStorage.h"

#include "server/src/Crypto.h"
#include "server/src/SqlSubmissionKeys.h"
#include "server/src/StorageError.h"
#include "server/src/Validation.h"
#include "server/src/WriteTransaction.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace server {
namespace {
// Each entry is one schema version; each version is a list of statements.
const std::vector<std::vector<std::string>>& Migrations() {
    static const std::vector<std::vector<std::string>> steps = {
        {
            "CREATE TABLE server_secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
            "CREATE TABLE users (id TEXT PRIMARY KEY, username TEXT NOT NULL, username_key TEXT NOT NULL UNIQUE, "
            "display_name TEXT NOT NULL, avatar_url TEXT NOT NULL, location TEXT NOT NULL, "
            "create_time_us BIGINT NOT NULL, update_time_us BIGINT NOT NULL)",
            "CREATE TABLE user_logins (kind TEXT NOT NULL, external_id TEXT NOT NULL, "
            "user_id TEXT NOT NULL REFERENCES users(id), PRIMARY KEY (kind, external_id))",
            // update_order is minus the time the score last changed, so one
            // descending order ranks higher scores first and, among equal
            // scores, the earlier update first.
            "CREATE TABLE leaderboard_records (board TEXT NOT NULL, owner_id TEXT NOT NULL, period BIGINT NOT NULL, "
            "score BIGINT NOT NULL, metadata TEXT NOT NULL, update_order BIGINT NOT NULL, "
            "PRIMARY KEY (board, owner_id))",
            "CREATE INDEX leaderboard_records_rank ON leaderboard_records (board, period, score, update_order, owner_id)",
            "CREATE TABLE short_links (code TEXT PRIMARY KEY, long_link TEXT NOT NULL, params TEXT NOT NULL, "
            "create_time_us BIGINT NOT NULL)",
            "CREATE TABLE analytics_events ({{ID}}, install_id TEXT NOT NULL, name TEXT NOT NULL, "
            "params TEXT NOT NULL, event_time TEXT NOT NULL, receive_time_us BIGINT NOT NULL)",
            "CREATE TABLE attributions ({{ID}}, install_id TEXT NOT NULL, token TEXT NOT NULL, "
            "receive_time_us BIGINT NOT NULL)",
        },
        {
            // A submission's idempotency key and the scores it stored.
            "CREATE TABLE submission_keys (owner_id TEXT NOT NULL, idem_key TEXT NOT NULL, scores TEXT NOT NULL, "
            "create_time_us BIGINT NOT NULL, PRIMARY KEY (owner_id, idem_key))",
            "CREATE INDEX submission_keys_time ON submission_keys (create_time_us)",
            // Refresh tokens by hash; a family is the chain one sign-in started.
            "CREATE TABLE refresh_tokens (token_hash TEXT PRIMARY KEY, family TEXT NOT NULL, user_id TEXT NOT NULL, "
            "expires_us BIGINT NOT NULL, spent_us BIGINT, revoked INTEGER NOT NULL DEFAULT 0)",
            "CREATE INDEX refresh_tokens_family ON refresh_tokens (family)",
            "CREATE INDEX refresh_tokens_expiry ON refresh_tokens (expires_us)",
            // The confusable-character skeleton of the user name key: two names
            // that look alike share one. NULL for old duplicates only.
            "ALTER TABLE users ADD COLUMN username_skeleton TEXT",
            "CREATE UNIQUE INDEX users_skeleton ON users (username_skeleton)",
            "CREATE INDEX analytics_events_install ON analytics_events (install_id, receive_time_us)",
            "CREATE INDEX analytics_events_time ON analytics_events (receive_time_us)",
            "CREATE INDEX attributions_time ON attributions (receive_time_us)",
            "ALTER TABLE short_links ADD COLUMN creator TEXT NOT NULL DEFAULT ''",
            "CREATE INDEX short_links_creator ON short_links (creator, create_time_us)",
            "CREATE INDEX short_links_time ON short_links (create_time_us)",
        },
        {
            // Uses of a daily quota by one subject (an install id, a client
            // address's hash) in one UTC day.
            "CREATE TABLE usage_counts (scope TEXT NOT NULL, subject TEXT NOT NULL, day_number BIGINT NOT NULL, "
            "used BIGINT NOT NULL, PRIMARY KEY (scope, subject, day_number))",
            "CREATE INDEX usage_counts_day ON usage_counts (day_number)",
        },
    };
    return steps;
}

const char* kUserColumns = "id, username, display_name, avatar_url, location, create_time_us";

UserRecord ReadUser(const SqlRows& r, size_t row) {
    return UserRecord{r.Text(row, 0), r.Text(row, 1), r.Text(row, 2), r.Text(row, 3), r.Text(row, 4), r.Int(row, 5)};
}

std::optional<UserRecord> FirstUser(const SqlRows& r) {
    if (r.Empty()) return std::nullopt;
    return ReadUser(r, 0);
}

const std::string kRecordSelect =
    "SELECT r.owner_id, COALESCE(u.username, ''), r.score, r.metadata, r.update_order "
    "FROM leaderboard_records r LEFT JOIN users u ON u.id = r.owner_id WHERE r.board = $1 AND r.period = $2 ";

// Records ranked above (score, order, owner). Two plain index ranges count
// about twice as fast as one row-value range in SQLite.
const std::string kCountBetter =
    "SELECT (SELECT COUNT(*) FROM leaderboard_records WHERE board = $1 AND period = $2 AND score > $3) + "
    "(SELECT COUNT(*) FROM leaderboard_records WHERE board = $1 AND period = $2 AND score = $3 "
    "AND (update_order, owner_id) > ($4, $5))";

BoardRecord ReadRecord(const SqlRows& r, size_t row) {
    BoardRecord rec;
    rec.ownerId = r.Text(row, 0);
    rec.username = r.Text(row, 1);
    rec.score = r.Int(row, 2);
    rec.metadata = r.Text(row, 3);
    rec.updateOrder = r.Int(row, 4);
    rec.updateTimeUs = -rec.updateOrder;
    return rec;
}

int64_t CountBetter(SqlConnection& c, const std::string& board, int64_t period, int64_t score, int64_t order,
                    const std::string& owner) {
    return c.Query(kCountBetter, {board, period, score, order, owner}).Int(0, 0);
}
}  // namespace

SqlStorage::SqlStorage(ConnectionPool::Factory factory, size_t poolSize, Dialect dialect)
    : pool_(std::move(factory), poolSize), dialect_(std::move(dialect)), keys_(std::make_unique<SqlSubmissionKeys>()) {}

int SqlStorage::SchemaVersion() { return static_cast<int>(Migrations().size()); }

void SqlStorage::Migrate(const std::vector<std::string>& engineSchema) {
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    if (!dialect_.migrationLock.empty()) c->Query(dialect_.migrationLock);
    c->Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int64_t version = c->Query("SELECT COALESCE(MAX(version), 0) FROM schema_version").Int(0, 0);
    if (version > SchemaVersion())
        throw StorageError("the database schema (version " + std::to_string(version) +
                           ") is newer than this server (version " + std::to_string(SchemaVersion()) + ")");
    for (int64_t v = version; v < SchemaVersion(); ++v) {
        for (std::string sql : Migrations()[v]) {
            if (auto at = sql.find("{{ID}}"); at != std::string::npos) sql.replace(at, 6, dialect_.autoIdColumn);
            c->Query(sql);
        }
        c->Query("DELETE FROM schema_version");
        c->Query("INSERT INTO schema_version (version) VALUES ($1)", {v + 1});
    }
    for (const auto& sql : engineSchema) c->Query(sql);
    tx.Commit();
    FillSkeletons();
}

void SqlStorage::FillSkeletons() {
    auto c = pool_.Acquire();
    auto rows = c->Query("SELECT id, username_key FROM users WHERE username_skeleton IS NULL ORDER BY create_time_us");
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        try {
            c->Query("UPDATE users SET username_skeleton = $1 WHERE id = $2",
                     {Validation::UsernameSkeleton(rows.Text(i, 1)), rows.Text(i, 0)});
        } catch (const StorageError& e) {
            // An older account already looks like this one: it keeps its name.
            if (!e.IsUniqueViolation()) throw;
        }
    }
}

std::string SqlStorage::LoadOrCreateSecret(const std::string& name, const std::string& candidate) {
    auto c = pool_.Acquire();
    c->Query("INSERT INTO server_secrets (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING",
             {name, candidate});
    return c->Query("SELECT value FROM server_secrets WHERE name = $1", {name}).Text(0, 0);
}

std::optional<UserRecord> SqlStorage::FindUserByLogin(const std::string& kind, const std::string& externalId) {
    auto c = pool_.Acquire();
    return FirstUser(c->Query(std::string("SELECT ") + kUserColumns +
                                  " FROM users WHERE id = (SELECT user_id FROM user_logins WHERE kind = $1 AND "
                                  "external_id = $2)",
                              {kind, externalId}));
}

std::optional<LoginResult> SqlStorage::CreateUserForLogin(const std::string& kind, const std::string& externalId,
                                                          const UserRecord& user, const std::string& usernameKey) {
    {
        auto c = pool_.Acquire();
        WriteTransaction tx(*c);
        try {
            c->Query("INSERT INTO users (id, username, username_key, display_name, avatar_url, location, "
                     "create_time_us, update_time_us, username_skeleton) VALUES ($1, $2, $3, $4, $5, $6, $7, $7, $8)",
                     {user.id, user.username, usernameKey, user.displayName, user.avatarUrl, user.location,
                      user.createTimeUs, Validation::UsernameSkeleton(usernameKey)});
        } catch (const StorageError& e) {
            if (e.IsUniqueViolation()) return std::nullopt;
            throw;
        }
        try {
            c->Query("INSERT INTO user_logins (kind, external_id, user_id) VALUES ($1, $2, $3)",
                     {kind, externalId, user.id});
            tx.Commit();
            return LoginResult{user, true};
        } catch (const StorageError& e) {
            if (!e.IsUniqueViolation()) throw;
        }
    }
    // Another request signed the same login in first: answer its account.
    auto existing = FindUserByLogin(kind, externalId);
    if (!existing) throw StorageError("login vanished while signing in");
    return LoginResult{*existing, false};
}

std::optional<UserRecord> SqlStorage::GetUser(const std::string& id) {
    auto c = pool_.Acquire();
    return FirstUser(c->Query(std::string("SELECT ") + kUserColumns + " FROM users WHERE id = $1", {id}));
}

std::vector<UserRecord> SqlStorage::GetUsers(const std::vector<std::string>& ids,
                                             const std::vector<std::string>& usernameKeys) {
    auto c = pool_.Acquire();
    std::vector<UserRecord> out;
    std::set<std::string> seen;
    auto take = [&](const SqlRows& rows) {
        for (size_t i = 0; i < rows.rows.size(); ++i)
            if (seen.insert(rows.Text(i, 0)).second) out.push_back(ReadUser(rows, i));
    };
    for (const auto& id : ids) take(c->Query(std::string("SELECT ") + kUserColumns + " FROM users WHERE id = $1", {id}));
    for (const auto& key : usernameKeys)
        take(c->Query(std::string("SELECT ") + kUserColumns + " FROM users WHERE username_key = $1", {key}));
    return out;
}

UpdateResult SqlStorage::UpdateUser(const std::string& id, const UserUpdate& update, int64_t nowUs) {
    auto text = [](const std::optional<std::string>& v) -> SqlParam {
        if (v) return *v;
        return nullptr;
    };
    std::optional<std::string> skeleton;
    if (update.usernameKey) skeleton = Validation::UsernameSkeleton(*update.usernameKey);
    auto c = pool_.Acquire();
    try {
        auto rows = c->Query(
            "UPDATE users SET username = COALESCE($2, username), username_key = COALESCE($3, username_key), "
            "display_name = COALESCE($4, display_name), avatar_url = COALESCE($5, avatar_url), "
            "location = COALESCE($6, location), update_time_us = $7, "
            "username_skeleton = COALESCE($8, username_skeleton) WHERE id = $1 RETURNING id",
            {id, text(update.username), text(update.usernameKey), text(update.displayName), text(update.avatarUrl),
             text(update.location), nowUs, text(skeleton)});
        ++generation_;  // user names appear in board records
        return rows.Empty() ? UpdateResult::NotFound : UpdateResult::Ok;
    } catch (const StorageError& e) {
        if (e.IsUniqueViolation()) return UpdateResult::UsernameTaken;
        throw;
    }
}

SqlStorage::ScoreStatement SqlStorage::UpsertStatement(const ScoreWrite& w, bool returning) {
    static const std::string kFromTheFuture =
        "(leaderboard_records.period > excluded.period AND leaderboard_records.update_order < $8)";
    // A lifetime record grows by at most maxStep a write ($8); a new one
    // starts at most there ($4 is the value capped already, $7 the value).
    static const std::string best =
        "INSERT INTO leaderboard_records (board, owner_id, period, score, metadata, update_order) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, owner_id) DO UPDATE SET "
        "score = CASE WHEN excluded.period > leaderboard_records.period THEN excluded.score "
        "WHEN $7 > leaderboard_records.score THEN CASE WHEN $7 - leaderboard_records.score > $8 "
        "THEN leaderboard_records.score + $8 ELSE $7 END ELSE leaderboard_records.score END, "
        "update_order = CASE WHEN $7 > leaderboard_records.score OR excluded.period > "
        "leaderboard_records.period THEN excluded.update_order ELSE leaderboard_records.update_order END, "
        "period = CASE WHEN excluded.period > leaderboard_records.period THEN excluded.period "
        "ELSE leaderboard_records.period END, "
        "metadata = excluded.metadata";
    // A record from an earlier period starts again from the submitted value;
    // a clock that runs behind another instance's never rolls a record back.
    // But a record of a later period last changed well after now ($8: minus
    // now and kFutureRecordUs) was written while the clock was ahead (a
    // forward step since corrected): it comes back into the current period,
    // keeping its score, or the week's board would not show it.
    static const std::string increment =
        "INSERT INTO leaderboard_records (board, owner_id, period, score, metadata, update_order) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, owner_id) DO UPDATE SET "
        "score = CASE WHEN excluded.period > leaderboard_records.period THEN excluded.score "
        "WHEN leaderboard_records.score + excluded.score > $7 THEN $7 "
        "ELSE leaderboard_records.score + excluded.score END, "
        "update_order = CASE WHEN excluded.period > leaderboard_records.period OR "
        "(excluded.score > 0 AND leaderboard_records.score < $7) OR " + kFromTheFuture + " THEN excluded.update_order "
        "ELSE leaderboard_records.update_order END, "
        "period = CASE WHEN excluded.period > leaderboard_records.period OR " + kFromTheFuture +
        " THEN excluded.period ELSE leaderboard_records.period END, "
        "metadata = excluded.metadata";
    static const std::string kReturning = " RETURNING score, update_order, period";
    static const std::string bestReturning = best + kReturning;
    static const std::string incrementReturning = increment + kReturning;
    // Without RETURNING, a record the write would leave as it is is not
    // written at all: no page of the table or the rank index changes, so
    // the commit has that much less to log. Each condition below is one
    // without which every column above keeps its value.
    static const std::string kMetadataChanges = " OR excluded.metadata <> leaderboard_records.metadata";
    static const std::string bestIfChanged =
        best + " WHERE $7 > leaderboard_records.score OR excluded.period > leaderboard_records.period" +
        kMetadataChanges;
    static const std::string incrementIfChanged =
        increment + " WHERE excluded.period > leaderboard_records.period OR excluded.score <> 0 OR "
                    "leaderboard_records.score > $7 OR " + kFromTheFuture + kMetadataChanges;
    const int64_t step = w.maxStep > 0 ? w.maxStep : std::max<int64_t>(w.maxScore, w.value);
    if (w.op == ScoreOperator::Best)
        return {returning ? bestReturning : bestIfChanged,
                {SqlTextRef{w.board}, SqlTextRef{w.ownerId}, w.period, std::min(w.value, step),
                 SqlTextRef{w.metadata}, -w.nowUs, w.value, step}};
    return {returning ? incrementReturning : incrementIfChanged,
            {SqlTextRef{w.board}, SqlTextRef{w.ownerId}, w.period, std::min(w.value, w.maxScore),
             SqlTextRef{w.metadata}, -w.nowUs, w.maxScore,
             -(w.nowUs + kFutureRecordUs)}};
}

StoredScore SqlStorage::ApplyScoreWrite(SqlConnection& c, const ScoreWrite& w,
                                        const std::optional<StoredScore>& untouched) {
    // Read back rather than RETURNING: SQLite gathers returned rows in a
    // temporary table it opens and closes for every statement, which cost a
    // third of the write.
    static const std::string readBack =
        "SELECT score, update_order, period FROM leaderboard_records WHERE board = $1 AND owner_id = $2";
    ScoreStatement st = UpsertStatement(w, false);
    // Nothing written: the record is the one it was.
    if (c.Query(st.sql, st.params).changed == 0 && untouched) return {untouched->score, untouched->updateOrder, untouched->period};
    SqlRows row = c.Query(readBack, {SqlTextRef{w.board}, SqlTextRef{w.ownerId}});
    return {row.Int(0, 0), row.Int(0, 1), row.Int(0, 2)};
}

std::vector<StoredScore> SqlStorage::ApplySubmission(SqlConnection& c, const std::vector<ScoreWrite>& writes,
                                                     SubmissionKeys& keys,
                                                     const ScoreCommitter::RecordBefore& untouched) {
    std::vector<StoredScore> out;
    const std::string& key = writes.empty() ? std::string() : writes.front().idempotencyKey;
    if (!key.empty()) {
        const ScoreWrite& first = writes.front();
        if (auto seen = keys.Find(c, first.ownerId, key, first.keyNotBeforeUs)) {
            auto scores = nlohmann::json::parse(*seen, nullptr, false);
            if (scores.is_array() && scores.size() == writes.size()) {
                for (const auto& s : scores) out.push_back({s.get<int64_t>(), 0, 0, true});
                return out;
            }
        }
    }
    std::string scores = "[";
    for (const auto& w : writes) {
        out.push_back(ApplyScoreWrite(c, w, untouched ? untouched(w) : std::nullopt));
        if (scores.size() > 1) scores += ',';
        scores += std::to_string(out.back().score);
    }
    scores += ']';
    if (!key.empty()) keys.Record(c, writes.front().ownerId, key, scores, writes.front().nowUs);
    return out;
}

void SqlStorage::EnableGroupCommit(std::unique_ptr<SqlConnection> conn, std::function<void()> flush) {
    committer_ = std::make_unique<ScoreCommitter>(
        std::move(conn),
        [keys = keys_.get()](SqlConnection& c, const std::vector<ScoreWrite>& writes,
                             const ScoreCommitter::RecordBefore& untouched) {
            return ApplySubmission(c, writes, *keys, untouched);
        },
        [this] { ++generation_; }, std::move(flush));
}

std::vector<ScoreResult> SqlStorage::SubmitScores(const std::vector<ScoreWrite>& writes) {
    if (committer_) return AwaitScores([&](ScoresDone done) { committer_->Submit(writes, std::move(done)); });
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    std::vector<ScoreResult> results;
    auto stored = ApplySubmission(*c, writes, *keys_);
    for (size_t i = 0; i < writes.size(); ++i) {
        const ScoreWrite& w = writes[i];
        StoredScore s = stored[i];
        if (s.replay) {
            // Ranked where the record stands now.
            auto now = c->Query("SELECT score, update_order, period FROM leaderboard_records WHERE board = $1 AND "
                                "owner_id = $2",
                                {w.board, w.ownerId});
            if (now.Empty()) {
                results.push_back({s.score, 0});
                continue;
            }
            s = {now.Int(0, 0), now.Int(0, 1), now.Int(0, 2), true};
        }
        int64_t rank = CountBetter(*c, w.board, s.period, s.score, s.updateOrder, w.ownerId) + 1;
        results.push_back({stored[i].score, rank});
    }
    tx.Commit();
    ++generation_;
    return results;
}

void SqlStorage::SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done) {
    if (committer_) return committer_->Submit(std::move(writes), std::move(done));
    Storage::SubmitScoresAsync(std::move(writes), std::move(done));
}

StorageStats SqlStorage::Stats() const {
    StorageStats stats;
    if (committer_) committer_->Counters().Fill(stats);
    return stats;
}

void SqlStorage::Ping() {
    auto c = pool_.Acquire();
    c->Query("SELECT COUNT(*) FROM schema_version");
}

void SqlStorage::ProbeWrite() {
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    // A row that really changes: SQLite writes nothing for an update to the same value.
    c->Query("INSERT INTO server_secrets (name, value) VALUES ('write_probe', $1) "
             "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
             {Crypto::Hex(Crypto::RandomBytes(8))});
    tx.Commit();
}

std::vector<BoardRecord> SqlStorage::ListTop(const std::string& board, int64_t period, int limit,
                                             const std::optional<BoardPosition>& after) {
    auto c = pool_.Acquire();
    SqlRows rows;
    int64_t rank = 1;
    if (after) {
        rows = c->Query(kRecordSelect + "AND (r.score, r.update_order, r.owner_id) < ($4, $5, $6) "
                                        "ORDER BY r.score DESC, r.update_order DESC, r.owner_id DESC LIMIT $3",
                        {board, period, int64_t{limit}, after->score, after->updateOrder, after->ownerId});
        // Ranks are counted afresh: the board may have moved since the cursor was made.
        if (!rows.Empty()) {
            BoardRecord first = ReadRecord(rows, 0);
            rank = CountBetter(*c, board, period, first.score, first.updateOrder, first.ownerId) + 1;
        }
    } else {
        rows = c->Query(kRecordSelect + "ORDER BY r.score DESC, r.update_order DESC, r.owner_id DESC LIMIT $3",
                        {board, period, int64_t{limit}});
    }
    std::vector<BoardRecord> out;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        out.push_back(ReadRecord(rows, i));
        out.back().rank = rank++;
    }
    return out;
}

std::vector<BoardRecord> SqlStorage::ListAround(const std::string& board, int64_t period, const std::string& ownerId,
                                                int limit) {
    auto c = pool_.Acquire();
    auto own = c->Query(kRecordSelect + "AND r.owner_id = $3", {board, period, ownerId});
    if (own.Empty()) return {};
    BoardRecord me = ReadRecord(own, 0);
    // The committer's index counts the records above in O(log n); the
    // database walks them all, which a big board cannot afford on a read.
    std::optional<int64_t> indexed = committer_ ? committer_->RankOf(board, ownerId) : std::nullopt;
    me.rank = indexed ? *indexed : CountBetter(*c, board, period, me.score, me.updateOrder, me.ownerId) + 1;
    const int64_t room = limit - 1;
    auto better = c->Query(kRecordSelect + "AND (r.score, r.update_order, r.owner_id) > ($3, $4, $5) "
                                           "ORDER BY r.score ASC, r.update_order ASC, r.owner_id ASC LIMIT $6",
                           {board, period, me.score, me.updateOrder, me.ownerId, room});
    auto worse = c->Query(kRecordSelect + "AND (r.score, r.update_order, r.owner_id) < ($3, $4, $5) "
                                          "ORDER BY r.score DESC, r.update_order DESC, r.owner_id DESC LIMIT $6",
                          {board, period, me.score, me.updateOrder, me.ownerId, room});
    // Centre the owner, giving the unused room of one side to the other.
    int64_t nBetter = std::min<int64_t>(better.rows.size(), room / 2);
    int64_t nWorse = std::min<int64_t>(worse.rows.size(), room - nBetter);
    nBetter = std::min<int64_t>(better.rows.size(), room - nWorse);
    std::vector<BoardRecord> out;
    for (int64_t i = nBetter - 1; i >= 0; --i) {
        out.push_back(ReadRecord(better, static_cast<size_t>(i)));
        out.back().rank = me.rank - 1 - i;
    }
    out.push_back(me);
    for (int64_t i = 0; i < nWorse; ++i) {
        out.push_back(ReadRecord(worse, static_cast<size_t>(i)));
        out.back().rank = me.rank + 1 + i;
    }
    return out;
}

LinkCreation SqlStorage::CreateLink(const std::string& code, const std::string& longLink,
                                    const std::string& paramsJson, int64_t nowUs, const std::string& creator,
                                    const std::vector<QuotaUse>& quotas) {
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    if (!TakeQuotas(*c, quotas, 1, nowUs)) return LinkCreation::OverQuota;
    try {
        c->Query("INSERT INTO short_links (code, long_link, params, create_time_us, creator) VALUES ($1, $2, $3, $4, $5)",
                 {code, longLink, paramsJson, nowUs, creator});
    } catch (const StorageError& e) {
        if (e.IsUniqueViolation()) return LinkCreation::CodeTaken;
        throw;
    }
    tx.Commit();
    return LinkCreation::Created;
}

std::optional<std::string> SqlStorage::FindLink(const std::string& code) {
    auto c = pool_.Acquire();
    auto rows = c->Query("SELECT long_link FROM short_links WHERE code = $1", {code});
    if (rows.Empty()) return std::nullopt;
    return rows.Text(0, 0);
}

bool SqlStorage::StoreEvents(const std::string& installId, const std::vector<EventRow>& events, int64_t nowUs,
                             const std::vector<QuotaUse>& quotas) {
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    if (!TakeQuotas(*c, quotas, static_cast<int64_t>(events.size()), nowUs)) return false;
    for (const auto& e : events)
        c->Query("INSERT INTO analytics_events (install_id, name, params, event_time, receive_time_us) "
                 "VALUES ($1, $2, $3, $4, $5)",
                 {installId, e.name, e.paramsJson, e.time, nowUs});
    tx.Commit();
    return true;
}

bool SqlStorage::StoreAttribution(const std::string& installId, const std::string& token, int64_t nowUs,
                                  const std::vector<QuotaUse>& quotas) {
    auto c = pool_.Acquire();
    WriteTransaction tx(*c);
    if (!TakeQuotas(*c, quotas, 1, nowUs)) return false;
    c->Query("INSERT INTO attributions (install_id, token, receive_time_us) VALUES ($1, $2, $3)",
             {installId, token, nowUs});
    tx.Commit();
    return true;
}

// One conditional upsert per quota: the row's count moves only while it
// stays within the limit, and the row lock holds a second caller until the
// first commits, so two calls at once cannot both take the last uses.
bool SqlStorage::TakeQuotas(SqlConnection& c, const std::vector<QuotaUse>& quotas, int64_t amount, int64_t nowUs) {
    const int64_t day = nowUs / (int64_t(86400) * 1000000);
    for (const auto& q : quotas) {
        if (q.limit <= 0) continue;
        if (amount > q.limit) return false;
        auto taken = c.Query("INSERT INTO usage_counts (scope, subject, day_number, used) VALUES ($1, $2, $3, $4) "
                             "ON CONFLICT (scope, subject, day_number) DO UPDATE SET used = usage_counts.used + "
                             "excluded.used WHERE usage_counts.used + excluded.used <= $5 RETURNING used",
                             {q.scope, q.subject, day, amount, q.limit});
        if (taken.Empty()) return false;
    }
    return true;
}

}  // namespace server
