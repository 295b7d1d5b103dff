#include "server/src/LeaderboardService.h"

#include "server/src/Crypto.h"
#include "server/src/Validation.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace server {
namespace {
const std::string kLifetimePrefix = "regional_lifetime_leaderboard_";
const std::string kPeriodicPrefix = "regional_periodic_leaderboard_";

std::optional<int64_t> ParseSigned(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    auto value = Validation::ParseInteger(text, 0, INT64_MAX / 2);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}
}  // namespace

LeaderboardService::LeaderboardService(Storage& storage, const Clock& clock, int64_t maxLifetimeStep,
                                       int64_t keySeconds)
    : storage_(storage), clock_(clock), maxLifetimeStep_(maxLifetimeStep), keySeconds_(keySeconds) {}

LeaderboardService::BoardKind LeaderboardService::KindOf(const std::string& boardId) {
    if (boardId == "global_lifetime_leaderboard") return BoardKind::Lifetime;
    if (boardId == "global_periodic_leaderboard") return BoardKind::Periodic;
    auto suffixOk = [&](const std::string& prefix) {
        return boardId.starts_with(prefix) && Validation::IsLanguageCode(std::string_view(boardId).substr(prefix.size()));
    };
    if (suffixOk(kLifetimePrefix)) return BoardKind::Lifetime;
    if (suffixOk(kPeriodicPrefix)) return BoardKind::Periodic;
    return BoardKind::Unknown;
}

int64_t LeaderboardService::WeekStart(int64_t unixSeconds) {
    int64_t days = unixSeconds / 86400;
    if (unixSeconds % 86400 < 0) --days;
    int64_t weekday = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; Monday is 0
    return (days - weekday) * 86400;
}

int64_t LeaderboardService::PeriodOf(BoardKind kind) const {
    return kind == BoardKind::Periodic ? WeekStart(clock_.NowSeconds()) : 0;
}

std::string LeaderboardService::EncodeCursor(const BoardPosition& p) {
    return Crypto::Base64UrlEncode(std::to_string(p.score) + ":" + std::to_string(p.updateOrder) + ":" + p.ownerId);
}

std::optional<BoardPosition> LeaderboardService::DecodeCursor(const std::string& cursor) {
    if (cursor.size() > 200) return std::nullopt;
    auto raw = Crypto::Base64UrlDecode(cursor);
    if (!raw) return std::nullopt;
    std::string_view text = *raw;
    size_t a = text.find(':');
    size_t b = a == text.npos ? text.npos : text.find(':', a + 1);
    if (b == text.npos) return std::nullopt;
    auto score = ParseSigned(text.substr(0, a));
    auto order = ParseSigned(text.substr(a + 1, b - a - 1));
    auto owner = Validation::NormalizeUserId(text.substr(b + 1));
    if (!score || !order || !owner) return std::nullopt;
    return BoardPosition{*score, *order, *owner};
}

std::vector<ScoreWrite> LeaderboardService::WritesOf(const std::string& ownerId, const ScoreSubmission& s) const {
    const int64_t now = clock_.NowMicros();
    clockSteps_.Look(now);
    std::string metadata =
        nlohmann::ordered_json{{"displayName", s.displayName}, {"avatarIndex", s.avatarIndex}}.dump();
    std::vector<ScoreWrite> writes(2);
    writes[0] = {kLifetimePrefix + s.regionSuffix, ownerId, 0, ScoreOperator::Best, s.lifetimeScore, kMaxScore,
                 metadata, now, maxLifetimeStep_, s.idempotencyKey, now - keySeconds_ * 1000000};
    writes[1] = {kPeriodicPrefix + s.regionSuffix, ownerId, WeekStart(now / 1000000), ScoreOperator::Increment,
                 s.periodicScore, kMaxScore, metadata, now, 0, "", 0};
    return writes;
}

SubmissionResult LeaderboardService::Submit(const std::string& ownerId, const ScoreSubmission& s) {
    auto results = storage_.SubmitScores(WritesOf(ownerId, s));
    return {results.at(0), results.at(1)};
}

void LeaderboardService::SubmitAsync(const std::string& ownerId, const ScoreSubmission& s, SubmitDone done) {
    storage_.SubmitScoresAsync(WritesOf(ownerId, s),
                               [done = std::move(done)](std::vector<ScoreResult> results, std::exception_ptr error) {
                                   if (!error && results.size() != 2)
                                       error = std::make_exception_ptr(std::runtime_error("score results missing"));
                                   if (error) return done({}, error);
                                   done({results[0], results[1]}, nullptr);
                               });
}

std::vector<BoardRecord> LeaderboardService::Top(const std::string& boardId, int limit,
                                                 const std::optional<BoardPosition>& after, std::string& next) {
    next.clear();
    BoardKind kind = KindOf(boardId);
    if (kind == BoardKind::Unknown) return {};
    auto records = storage_.ListTop(boardId, PeriodOf(kind), limit, after);
    if (static_cast<int>(records.size()) == limit && !records.empty()) {
        const auto& last = records.back();
        next = EncodeCursor({last.score, last.updateOrder, last.ownerId});
    }
    return records;
}

std::vector<BoardRecord> LeaderboardService::Around(const std::string& boardId, const std::string& ownerId,
                                                    int limit) {
    BoardKind kind = KindOf(boardId);
    if (kind == BoardKind::Unknown) return {};
    return storage_.ListAround(boardId, PeriodOf(kind), ownerId, limit);
}

}  // namespace server
