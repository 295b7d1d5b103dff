#include "server/src/LeaderboardHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/LeaderboardService.h"
#include "server/src/Validation.h"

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

nlohmann::json RecordList(const std::string& boardId, const std::vector<BoardRecord>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) list.push_back(LeaderboardHandlers::RecordJson(boardId, r));
    return list;
}
}  // namespace

void LeaderboardHandlers::Register(httplib::Server& http) {
    http.Get(R"(/v1/leaderboards/([^/]+)/records)", [this](const auto& req, auto& res) { Top(req, res); });
    http.Get(R"(/v1/leaderboards/([^/]+)/records/around/([^/]+))",
             [this](const auto& req, auto& res) { Around(req, res); });
}

nlohmann::json LeaderboardHandlers::RecordJson(const std::string& boardId, const BoardRecord& r) {
    return {{"leaderboard_id", boardId},
            {"owner_id", r.ownerId},
            {"username", r.username},
            {"score", std::to_string(r.score)},
            {"rank", std::to_string(r.rank)},
            {"metadata", r.metadata},
            {"update_time", ApiReply::IsoTime(r.updateTimeUs)}};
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
    std::string next;
    auto records = ctx_.leaderboards.Top(boardId, *limit, after, next);
    ApiReply::Json(res, 200, {{"records", RecordList(boardId, records)}, {"next_cursor", next}});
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
    ApiReply::Json(res, 200, {{"records", RecordList(boardId, records)}});
}

}  // namespace server
