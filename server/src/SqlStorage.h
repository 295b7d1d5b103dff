#pragma once
#include "server/src/ConnectionPool.h"
#include "server/src/ScoreCommitter.h"
#include "server/src/Storage.h"
#include "server/src/SubmissionKeys.h"

#include <atomic>
#include <functional>
#include <memory>

namespace server {

// The storage logic over any SQL engine that speaks the common subset both
// of ours do (upserts with RETURNING, row-value comparisons). The engine
// classes supply connections and the few words that differ.
class SqlStorage : public Storage {
public:
    struct Dialect {
        std::string autoIdColumn;   // an auto-numbered primary key column
        std::string migrationLock;  // run first in the migration transaction; may be empty
    };

    std::string LoadOrCreateSecret(const std::string& name, const std::string& candidate) override;
    std::optional<UserRecord> FindUserByLogin(const std::string& kind, const std::string& externalId) override;
    std::optional<LoginResult> CreateUserForLogin(const std::string& kind, const std::string& externalId,
                                                  const UserRecord& user, const std::string& usernameKey) override;
    std::optional<UserRecord> GetUser(const std::string& id) override;
    std::vector<UserRecord> GetUsers(const std::vector<std::string>& ids,
                                     const std::vector<std::string>& usernameKeys) override;
    UpdateResult UpdateUser(const std::string& id, const UserUpdate& update, int64_t nowUs) override;
    std::vector<ScoreResult> SubmitScores(const std::vector<ScoreWrite>& writes) override;
    void SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done) override;
    bool SubmitsWithoutWaiting() const override { return committer_ != nullptr; }
    std::vector<BoardRecord> ListTop(const std::string& board, int64_t period, int limit,
                                     const std::optional<BoardPosition>& after) override;
    std::vector<BoardRecord> ListAround(const std::string& board, int64_t period, const std::string& ownerId,
                                        int limit) override;
    LinkCreation CreateLink(const std::string& code, const std::string& longLink, const std::string& paramsJson,
                            int64_t nowUs, const std::string& creator, const std::vector<QuotaUse>& quotas) override;
    int64_t CountEventsSince(const std::string& installId, int64_t sinceUs) override;
    int64_t Purge(const RetentionCutoffs& cutoffs) override;
    void StoreRefreshToken(const std::string& hash, const std::string& family, const std::string& userId,
                           int64_t expiresUs) override;
    RefreshUse RotateRefreshToken(const std::string& hash, const RefreshToken& next, int64_t nowUs,
                                  std::string& userId) override;
    std::optional<std::string> FindLink(const std::string& code) override;
    bool StoreEvents(const std::string& installId, const std::vector<EventRow>& events, int64_t nowUs,
                     const std::vector<QuotaUse>& quotas) override;
    bool StoreAttribution(const std::string& installId, const std::string& token, int64_t nowUs,
                          const std::vector<QuotaUse>& quotas) override;

    StorageStats Stats() const override;
    void Ping() override;
    void ProbeWrite() override;

    // Version of the schema this build writes.
    static int SchemaVersion();

protected:
    SqlStorage(ConnectionPool::Factory factory, size_t poolSize, Dialect dialect);
    // Creates or upgrades the schema; call once the engine class is built.
    // `engineSchema`: statements of this engine alone, run in the same
    // transaction after the shared steps, at every start (each must be
    // harmless when repeated).
    void Migrate(const std::vector<std::string>& engineSchema = {});
    uint64_t Generation() const { return generation_.load(); }
    // Routes every score write through one ScoreCommitter (group commit,
    // ranks from memory) on its own connection, with `flush` (may be empty)
    // run before answers. Only for an engine whose database no other
    // process writes: the in-memory ranks would not see their writes.
    void EnableGroupCommit(std::unique_ptr<SqlConnection> conn, std::function<void()> flush);
    // Stops the committer, answering what it holds; call first in the
    // engine's destructor.
    void StopGroupCommit() { committer_.reset(); }
    ScoreCommitter* Committer() { return committer_.get(); }
    // Where idempotency keys are kept (by default under the table's key);
    // set before EnableGroupCommit.
    void UseSubmissionKeys(std::unique_ptr<SubmissionKeys> keys) { keys_ = std::move(keys); }

public:
    // One score write (best or increment upsert) in the open transaction.
    // `untouched`, when known, is the record as it stands before the write:
    // a write that leaves it as it is then reads nothing back.
    static StoredScore ApplyScoreWrite(SqlConnection& c, const ScoreWrite& w,
                                       const std::optional<StoredScore>& untouched = std::nullopt);
    // The upsert of a write (its text parameters borrowed from `w`),
    // answering score, update_order, period (or,
    // without `returning`, answering nothing and leaving a record that would
    // not change unwritten).
    struct ScoreStatement {
        const std::string& sql;
        std::vector<SqlParam> params;
    };
    static ScoreStatement UpsertStatement(const ScoreWrite& w, bool returning = true);
    // A periodic record of a later period than a write's, last changed this
    // long after the write's time, was written by a clock that was ahead;
    // the write brings it back into its own period. Other instances' clocks
    // are never that far apart.
    static constexpr int64_t kFutureRecordUs = int64_t(600) * 1000000;
    // The writes of one submission in the open transaction, or, when its
    // idempotency key was used before, the scores that use stored (marked
    // as replays, nothing written).
    // `untouched` (may be empty): see ScoreCommitter::RecordBefore.
    static std::vector<StoredScore> ApplySubmission(SqlConnection& c, const std::vector<ScoreWrite>& writes,
                                                    SubmissionKeys& keys,
                                                    const ScoreCommitter::RecordBefore& untouched = {});

private:
    // Counts `amount` uses of each quota in the open transaction; false when
    // one would pass its limit (the caller then rolls back).
    static bool TakeQuotas(SqlConnection& c, const std::vector<QuotaUse>& quotas, int64_t amount, int64_t nowUs);
    // Fills in the name skeletons that users from before they existed lack.
    void FillSkeletons();
    ConnectionPool::Lease Connection() { return pool_.Acquire(); }

private:
    ConnectionPool pool_;
    Dialect dialect_;
    std::atomic<uint64_t> generation_{0};
    std::unique_ptr<SubmissionKeys> keys_;
    std::unique_ptr<ScoreCommitter> committer_;  // after pool_ and keys_: stops before them
};

}  // namespace server
