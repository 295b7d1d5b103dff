#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct UserRecord {
    std::string id;
    std::string username;
    std::string displayName;
    std::string avatarUrl;
    std::string location;
    int64_t createTimeUs = 0;
};

// Absent fields stay as they are.
struct UserUpdate {
    std::optional<std::string> username;
    std::optional<std::string> usernameKey;  // set together with username
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    std::optional<std::string> location;
};

enum class UpdateResult { Ok, NotFound, UsernameTaken };

struct LoginResult {
    UserRecord user;
    bool created = false;
};

// How a submitted value meets the stored score.
enum class ScoreOperator { Best, Increment };

struct ScoreWrite {
    std::string board;
    std::string ownerId;
    int64_t period = 0;  // 0 for boards that never reset
    ScoreOperator op = ScoreOperator::Best;
    int64_t value = 0;
    int64_t maxScore = 0;  // increments stop here
    std::string metadata;  // JSON text
    int64_t nowUs = 0;
    // Best: a record may grow by at most this per write (a new one starts at
    // most here); 0 for no limit.
    int64_t maxStep = 0;
    // On the first write of a submission: the client's idempotency key. A
    // submission whose key the owner used since keyNotBeforeUs changes
    // nothing and answers the scores the first one stored.
    std::string idempotencyKey{};
    int64_t keyNotBeforeUs = 0;
};

struct ScoreResult {
    int64_t score = 0;
    int64_t rank = 0;
    bool operator==(const ScoreResult&) const = default;
};

// Position of a record in a board's order, as carried by a page cursor.
// A board is ordered by (score, updateOrder, ownerId), highest first.
struct BoardPosition {
    int64_t score = 0;
    int64_t updateOrder = 0;  // minus the update time (µs): earlier updates rank first
    std::string ownerId;
};

struct BoardRecord {
    std::string ownerId;
    std::string username;
    int64_t score = 0;
    int64_t rank = 0;
    std::string metadata;
    int64_t updateTimeUs = 0;
    int64_t updateOrder = 0;
};

enum class RefreshUse { Ok, Unknown, Reused };

// A refresh token as stored: its hash, the chain (family) a sign-in started.
struct RefreshToken {
    std::string hash;
    std::string family;
    std::string userId;
    int64_t expiresUs = 0;
};

// What the retention job deletes: rows made (or, for refresh tokens,
// expired) before these times.
struct RetentionCutoffs {
    int64_t eventsUs = 0;
    int64_t linksUs = 0;
    int64_t idempotencyKeysUs = 0;
    int64_t refreshTokensUs = 0;
    int64_t quotaDay = 0;  // quota counts of days before this go
};

// A daily allowance taken in the same transaction as the write it allows:
// `subject` may use `scope` at most `limit` times in a UTC day (0: no limit).
struct QuotaUse {
    std::string scope;
    std::string subject;
    int64_t limit = 0;
};

enum class LinkCreation { Created, CodeTaken, OverQuota };

struct EventRow {
    std::string name;
    std::string paramsJson;
    std::string time;
};

// What the storage reports for the metrics.
struct StorageStats {
    uint64_t commits = 0;                  // group commits of score submissions
    uint64_t committedSubmissions = 0;
    std::vector<uint64_t> batchSizeCounts;  // cumulative, batches of <= 1, 2, 4 ... submissions
    int64_t walBytes = -1;                  // SQLite's write-ahead log; -1 where there is none
    int64_t idempotencyKeys = -1;           // keys in the in-memory table; -1 where there is none
    int64_t idempotencyKeyBytes = -1;       // the bytes that table takes
};

struct StorageOptions {
    std::string sqliteSynchronous = "FULL";
    size_t poolSize = 8;
    int pgCommitters = 4;  // PostgreSQL: connections that group-commit score submissions
};

// Everything the server keeps. Implementations are thread safe; every
// value reaches the database as a bound parameter.
class Storage {
public:
    virtual ~Storage() = default;

    // The stored value of a server secret; stores `candidate` first when
    // there is none (the first of several starting instances wins).
    virtual std::string LoadOrCreateSecret(const std::string& name, const std::string& candidate) = 0;

    virtual std::optional<UserRecord> FindUserByLogin(const std::string& kind, const std::string& externalId) = 0;
    // Creates `user` and links the login to it; when the login already exists
    // answers its user with created = false. Nothing when the user name of
    // `user` is taken (pick another and retry).
    virtual std::optional<LoginResult> CreateUserForLogin(const std::string& kind, const std::string& externalId,
                                                          const UserRecord& user, const std::string& usernameKey) = 0;
    virtual std::optional<UserRecord> GetUser(const std::string& id) = 0;
    virtual std::vector<UserRecord> GetUsers(const std::vector<std::string>& ids,
                                             const std::vector<std::string>& usernameKeys) = 0;
    virtual UpdateResult UpdateUser(const std::string& id, const UserUpdate& update, int64_t nowUs) = 0;

    // Applies all writes in one transaction and answers each record's
    // resulting score and rank.
    virtual std::vector<ScoreResult> SubmitScores(const std::vector<ScoreWrite>& writes) = 0;
    // The same, answered through `done` with the results or the error,
    // possibly later and on another thread, and only once the transaction
    // has committed. Here: SubmitScores on the calling thread.
    using ScoresDone = std::function<void(std::vector<ScoreResult>, std::exception_ptr)>;
    virtual void SubmitScoresAsync(std::vector<ScoreWrite> writes, ScoresDone done);
    // Whether SubmitScoresAsync only hands the writes on (never waits for
    // the database on the calling thread).
    virtual bool SubmitsWithoutWaiting() const { return false; }
    // Runs `submit` and waits for the answer it gives its callback (the
    // results, or the error rethrown here).
    static std::vector<ScoreResult> AwaitScores(const std::function<void(ScoresDone)>& submit);
    virtual std::vector<BoardRecord> ListTop(const std::string& board, int64_t period, int limit,
                                             const std::optional<BoardPosition>& after) = 0;
    virtual std::vector<BoardRecord> ListAround(const std::string& board, int64_t period, const std::string& ownerId,
                                                int limit) = 0;

    // Refresh tokens are kept by their hash, each in the family (chain) that
    // its sign-in started.
    virtual void StoreRefreshToken(const std::string& hash, const std::string& family, const std::string& userId,
                                   int64_t expiresUs) = 0;
    // Spends the token and stores `next`, its successor in the same family,
    // in one transaction; answers the spent token's user. A token spent
    // before, or one of a revoked family, revokes the whole family (every
    // token of it stays refused, also one stored later) and answers Reused.
    virtual RefreshUse RotateRefreshToken(const std::string& hash, const RefreshToken& next, int64_t nowUs,
                                          std::string& userId) = 0;

    // Stores the link unless its code is already used or a quota is spent
    // (then nothing is stored or counted). `creator` stands for who made it,
    // never shown.
    virtual LinkCreation CreateLink(const std::string& code, const std::string& longLink,
                                    const std::string& paramsJson, int64_t nowUs, const std::string& creator = "",
                                    const std::vector<QuotaUse>& quotas = {}) = 0;
    virtual int64_t CountEventsSince(const std::string& installId, int64_t sinceUs) = 0;
    // Deletes what is older than the cutoffs (in bounded chunks); answers the
    // rows deleted.
    virtual int64_t Purge(const RetentionCutoffs& cutoffs) = 0;
    virtual std::optional<std::string> FindLink(const std::string& code) = 0;

    // Both store nothing and answer false when one of `quotas` (each counted
    // once per event or attribution) would be passed; counting and storing
    // are one transaction, so calls at the same moment never pass a quota.
    virtual bool StoreEvents(const std::string& installId, const std::vector<EventRow>& events, int64_t nowUs,
                             const std::vector<QuotaUse>& quotas = {}) = 0;
    virtual bool StoreAttribution(const std::string& installId, const std::string& token, int64_t nowUs,
                                  const std::vector<QuotaUse>& quotas = {}) = 0;

    // A counter that moves with every write that changes what board reads
    // answer, when this process sees every write to the database (SQLite);
    // nothing when other processes write too (PostgreSQL), so that answers
    // may only be cached in the first case.
    virtual std::optional<uint64_t> WriteGeneration() const { return std::nullopt; }
    virtual StorageStats Stats() const { return {}; }
    // Throws StorageError when the database cannot be reached (readiness).
    virtual void Ping() = 0;
    // Whether the last write, commit or flush failed (a full disk, an I/O
    // error) and none has succeeded since.
    virtual bool WritesFailing() const { return false; }
    // A small write transaction, committed: one going through clears
    // WritesFailing (with no traffic, nothing else would). Throws on failure.
    virtual void ProbeWrite() {}

    // "sqlite:PATH" or "postgresql://..." (also "postgres://"). Creates or
    // migrates the schema. Throws StorageError when it cannot.
    static std::unique_ptr<Storage> Open(const std::string& url, const StorageOptions& options);
};

}  // namespace server
