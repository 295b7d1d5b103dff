#include "server/src/RpcHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/EventLoopServer.h"
#include "server/src/JsonBody.h"
#include "server/src/ServerLog.h"
#include "server/src/Validation.h"

#include <algorithm>
#include <cctype>

namespace server {

void RpcHandlers::Register(httplib::Server& http) {
    http.Post(R"(/v1/rpc/([^/]+))", [this](const auto& req, auto& res) { Call(req, res); });
}

void RpcHandlers::Call(const httplib::Request& req, httplib::Response& res) {
    auto session = ctx_.auth.RequireSession(req, res);
    if (!session) return;
    if (req.matches[1] == "submit_score_rpc") return SubmitScore(*session, req, res);
    ApiReply::Error(res, 404, "not_found", "unknown remote procedure");
}

std::optional<ScoreSubmission> RpcHandlers::ParseScorePayload(const std::string& body, std::string& error) {
    auto json = JsonBody::ParseObject(body);
    if (!json) {
        error = "payload must be a JSON object";
        return std::nullopt;
    }
    ScoreSubmission s;
    auto lifetime = JsonBody::Integer(*json, "lifetimeScore");
    auto periodic = JsonBody::Integer(*json, "periodicScore");
    auto name = JsonBody::String(*json, "displayName");
    auto avatar = JsonBody::Integer(*json, "avatarIndex");
    auto region = JsonBody::String(*json, "regionSuffix");
    if (!lifetime || *lifetime < 0 || *lifetime > LeaderboardService::kMaxScore)
        error = "lifetimeScore must be an integer from 0 to 10000000";
    else if (!periodic || *periodic < 0 || *periodic > LeaderboardService::kMaxPeriodicStep)
        error = "periodicScore must be an integer from 0 to 2";
    else if (!name || !Validation::IsText(*name, kMaxDisplayName))
        error = "displayName must be a text of at most 64 characters";
    else if (!avatar || *avatar < 0 || *avatar > INT32_MAX)
        error = "avatarIndex must be a non-negative integer";
    else if (!region || !Validation::IsLanguageCode(*region))
        error = "regionSuffix must be one of en, tr, es, de, fr, it, pt";
    if (!error.empty()) return std::nullopt;
    return ScoreSubmission{*lifetime, *periodic, *name, *avatar, *region};
}

namespace {
bool IsIdempotencyKey(const std::string& key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

nlohmann::json SubmissionJson(const SubmissionResult& result) {
    return {{"lifetime", {{"score", result.lifetime.score}, {"rank", result.lifetime.rank}}},
            {"periodic", {{"score", result.periodic.score}, {"rank", result.periodic.rank}}}};
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

void RpcHandlers::SubmitScore(const Session& session, const httplib::Request& req, httplib::Response& res) {
    std::string error;
    auto submission = ParseScorePayload(req.body, error);
    if (!submission) return ApiReply::Error(res, 400, "bad_request", error);
    if (req.has_header("Idempotency-Key")) {
        submission->idempotencyKey = req.get_header_value("Idempotency-Key");
        if (!IsIdempotencyKey(submission->idempotencyKey))
            return ApiReply::Error(res, 400, "bad_request", "Idempotency-Key must be 1 to 64 of A-Z a-z 0-9 - _");
    }
    if (!ctx_.limiter.Allow("submit|" + session.userId, ctx_.settings.submissionLimit)) {
        rateRefusals_.Note("score submissions over the rate refused (429), last from user " + session.userId);
        return ApiReply::Error(res, 429, "rate_limited", "too many score submissions; try again later");
    }
    const int64_t sent = submission->lifetimeScore;
    auto noteCap = [this, sent, user = session.userId](const SubmissionResult& result) {
        if (result.lifetime.score < sent)
            capNotes_.Note("lifetime score capped to the step limit: user " + user + " sent " + std::to_string(sent) +
                           ", kept " + std::to_string(result.lifetime.score));
    };
    // The event loop serves other connections while the submission waits for
    // its (group) commit; the answer goes out once that is durable.
    std::shared_ptr<DeferredReply> reply = EventLoopServer::Defer();
    if (!reply) {
        SubmissionResult result = ctx_.leaderboards.Submit(session.userId, *submission);
        noteCap(result);
        ApiReply::Json(res, 200, SubmissionJson(result));
        return;
    }
    res.status = 200;
    ctx_.leaderboards.SubmitAsync(
        session.userId, *submission,
        [reply, noteCap, path = req.path](const SubmissionResult& result, std::exception_ptr e) {
            httplib::Response answer;
            if (e) {
                ServerLog::Error("request POST " + path + " failed: " + Describe(e));
                ApiReply::Error(answer, 500, "internal", "internal error");
            } else {
                noteCap(result);
                ApiReply::Json(answer, 200, SubmissionJson(result));
            }
            reply->Send(answer.status, "application/json", std::move(answer.body));
        });
}

}  // namespace server
