#include "server/src/LeaderboardHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/LeaderboardService.h"
#include "server/src/Validation.h"

#include <chrono>

namespace server {
namespace {
constexpr size_t kMaxBoardId = 128;

// limit=N in 1..100, 10 when absent; nothing when malformed.
std::optional<int> Limit(const httplib::Request& req) {
    if (!req.has_param("limit")) return 10;
    auto value = Validation::ParseInteger(req.get_param_value("limit"), 1, 100);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

void LeaderboardHandlers::Register(httplib::Server& http) {
    http.Get(R"(/v1/leaderboards/([^/]+)/records)", [this](const auto& req, auto& res) { Top(req, res); });
    http.Get(R"(/v1/leaderboards/([^/]+)/records/around/([^/]+))",
             [this](const auto& req, auto& res) { Around(req, res); });
}

// Written straight to text: a top-50 page is the hottest answer the server gives.
void LeaderboardHandlers::AppendRecords(std::string& out, const std::string& boardId,
                                        const std::vector<BoardRecord>& records) {
    out += '[';
    for (size_t i = 0; i < records.size(); ++i) {
        const BoardRecord& r = records[i];
        if (i) out += ',';
        out += "{\"leaderboard_id\":";
        ApiReply::AppendJsonString(out, boardId);
        out += ",\"owner_id\":";
        ApiReply::AppendJsonString(out, r.ownerId);
        out += ",\"username\":";
        ApiReply::AppendJsonString(out, r.username);
        out += ",\"score\":\"" + std::to_string(r.score) + "\",\"rank\":\"" + std::to_string(r.rank) + "\",\"metadata\":";
        ApiReply::AppendJsonString(out, r.metadata);
        out += ",\"update_time\":\"" + ApiReply::IsoTime(r.updateTimeUs) + "\"}";
    }
    out += ']';
}

void LeaderboardHandlers::Top(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireSession(req, res)) return;
    std::string boardId = req.matches[1];
    if (boardId.size() > kMaxBoardId) return ApiReply::Error(res, 400, "bad_request", "leaderboard id too long");
    auto limit = Limit(req);
    if (!limit) return ApiReply::Error(res, 400, "bad_request", "limit must be 1 to 100");
    std::optional<BoardPosition> after;
    if (req.has_param("cursor") && !req.get_param_value("cursor").empty()) {
        after = LeaderboardService::DecodeCursor(req.get_param_value("cursor"));
        if (!after) return ApiReply::Error(res, 400, "bad_request", "invalid cursor");
    }
    // Pages are reused while this process has seen no write that changes
    // them; where other instances write too (no generation), for a short
    // time at most.
    auto generation = ctx_.storage.WriteGeneration();
    const int64_t maxAgeMs = ctx_.settings.sharedCacheMillis;
    const bool cache = generation || maxAgeMs > 0;
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    std::string key;
    if (cache) {
        key = boardId + '|' + std::to_string(LeaderboardService::WeekStart(ctx_.clock.NowSeconds())) + '|' +
              std::to_string(*limit) + '|' + req.get_param_value("cursor");
        std::lock_guard lock(pagesMutex_);
        auto it = pages_.find(key);
        if (it != pages_.end() &&
            (generation ? it->second.generation == *generation : nowMs - it->second.madeMs < maxAgeMs)) {
            res.status = 200;
            res.set_content(it->second.body, "application/json");
            return;
        }
    }
    std::string next;
    auto records = ctx_.leaderboards.Top(boardId, *limit, after, next);
    std::string body = "{\"records\":";
    body.reserve(records.size() * 256 + 64);
    AppendRecords(body, boardId, records);
    body += ",\"next_cursor\":";
    ApiReply::AppendJsonString(body, next);
    body += '}';
    if (cache && LeaderboardService::KindOf(boardId) != LeaderboardService::BoardKind::Unknown) {
        std::lock_guard lock(pagesMutex_);
        if (pages_.size() >= 1024) pages_.clear();
        pages_[key] = CachedPage{generation.value_or(0), body, nowMs};
    }
    res.status = 200;
    res.set_content(std::move(body), "application/json");
}

void LeaderboardHandlers::Around(const httplib::Request& req, httplib::Response& res) {
    if (!ctx_.auth.RequireSession(req, res)) return;
    std::string boardId = req.matches[1];
    if (boardId.size() > kMaxBoardId) return ApiReply::Error(res, 400, "bad_request", "leaderboard id too long");
    auto owner = Validation::NormalizeUserId(std::string(req.matches[2]));
    if (!owner) return ApiReply::Error(res, 400, "bad_request", "owner_id must be a user id");
    auto limit = Limit(req);
    if (!limit) return ApiReply::Error(res, 400, "bad_request", "limit must be 1 to 100");
    auto records = ctx_.leaderboards.Around(boardId, *owner, *limit);
    std::string body = "{\"records\":";
    AppendRecords(body, boardId, records);
    body += '}';
    res.status = 200;
    res.set_content(std::move(body), "application/json");
}

}  // namespace server
