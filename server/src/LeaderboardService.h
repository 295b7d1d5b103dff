#pragma once
#include "server/src/ClockStepWatch.h"
#include "server/src/Clock.h"
#include "server/src/Storage.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

// The game's score payload, as submit_score_rpc receives it.
struct ScoreSubmission {
    int64_t lifetimeScore = 0;
    int64_t periodicScore = 0;
    std::string displayName;
    int64_t avatarIndex = 0;
    std::string regionSuffix;
    std::string idempotencyKey{};  // may be empty
};

struct SubmissionResult {
    ScoreResult lifetime;
    ScoreResult periodic;
};

// The boards: which exist, how each keeps its score, and when the periodic
// ones start afresh (every ISO week, Monday 00:00 UTC).
class LeaderboardService {
public:
    static constexpr int64_t kMaxScore = 10000000;
    static constexpr int64_t kMaxPeriodicStep = 2;

    enum class BoardKind { Unknown, Lifetime, Periodic };

    // A lifetime score grows by at most `maxLifetimeStep` a submission (0: no
    // limit); idempotency keys are honoured for `keySeconds`.
    LeaderboardService(Storage& storage, const Clock& clock, int64_t maxLifetimeStep = 0, int64_t keySeconds = 86400);

    static BoardKind KindOf(const std::string& boardId);
    // Unix seconds of the Monday 00:00 UTC that starts the week of `unixSeconds`.
    static int64_t WeekStart(int64_t unixSeconds);
    static std::string EncodeCursor(const BoardPosition& position);
    static std::optional<BoardPosition> DecodeCursor(const std::string& cursor);

    // Best on the lifetime board, increment on the periodic board of the
    // submission's region, one transaction.
    SubmissionResult Submit(const std::string& ownerId, const ScoreSubmission& submission);
    // The same, answered through `done` once committed (see Storage::SubmitScoresAsync).
    using SubmitDone = std::function<void(const SubmissionResult&, std::exception_ptr)>;
    void SubmitAsync(const std::string& ownerId, const ScoreSubmission& submission, SubmitDone done);

    // Unknown boards answer nothing. `next` gets the cursor of the following
    // page, or stays empty on the last one.
    std::vector<BoardRecord> Top(const std::string& boardId, int limit, const std::optional<BoardPosition>& after,
                                 std::string& next);
    std::vector<BoardRecord> Around(const std::string& boardId, const std::string& ownerId, int limit);

private:
    std::vector<ScoreWrite> WritesOf(const std::string& ownerId, const ScoreSubmission& submission) const;
    int64_t PeriodOf(BoardKind kind) const;

    Storage& storage_;
    const Clock& clock_;
    int64_t maxLifetimeStep_;
    int64_t keySeconds_;
    mutable ClockStepWatch clockSteps_;
};

}  // namespace server
