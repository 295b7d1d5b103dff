#include "server/src/RpcHandlers.h"

#include "server/src/ApiReply.h"
#include "server/src/EventLoopServer.h"
#include "server/src/FlatJsonObject.h"
#include "server/src/JsonBody.h"
#include "server/src/ServerLog.h"
#include "server/src/Validation.h"

#include <algorithm>
#include <cctype>

namespace server {

void RpcHandlers::Register(httplib::Server& http) {
    http.Post(R"(/v1/rpc/([^/]+))", [this](const auto& req, auto& res) { Call(req, res); });
}

void RpcHandlers::RegisterDirect(EventLoopServer& loops) {
    loops.Route("POST", "/v1/rpc/submit_score_rpc", [this](const httplib::Request& req, httplib::Response& res) {
        if (auto session = ctx_.auth.RequireSession(req, res)) SubmitScore(*session, req, res);
        // What the library's logger notes for the access log on other routes.
        EventLoopServer::NoteClientAddress(ctx_.auth.ClientAddress(req));
    });
}

void RpcHandlers::Call(const httplib::Request& req, httplib::Response& res) {
    auto session = ctx_.auth.RequireSession(req, res);
    if (!session) return;
    if (req.matches[1] == "submit_score_rpc") return SubmitScore(*session, req, res);
    ApiReply::Error(res, 404, "not_found", "unknown remote procedure");
}

namespace {
struct ScoreFields {
    std::optional<int64_t> lifetime, periodic, avatar;
    std::optional<std::string> name, region;
};

// The fields from a plain body without building a JSON tree; false when the
// body is not plain (the full parser reads it then).
bool ReadPlainFields(const std::string& body, ScoreFields& f) {
    thread_local std::vector<FlatJsonObject::Member> members;
    if (!FlatJsonObject::Read(body, members)) return false;
    for (const auto& m : members) {
        auto integer = m.isText ? std::nullopt : std::optional<int64_t>(m.integer);
        auto text = m.isText ? std::optional<std::string>(m.text) : std::nullopt;
        if (m.key == "lifetimeScore") f.lifetime = integer;
        else if (m.key == "periodicScore") f.periodic = integer;
        else if (m.key == "avatarIndex") f.avatar = integer;
        else if (m.key == "displayName") f.name = text;
        else if (m.key == "regionSuffix") f.region = text;
    }
    return true;
}
}  // namespace

std::optional<ScoreSubmission> RpcHandlers::ParseScorePayload(const std::string& body, std::string& error) {
    ScoreFields f;
    if (!ReadPlainFields(body, f)) {
        auto json = JsonBody::ParseObject(body);
        if (!json) {
            error = "payload must be a JSON object";
            return std::nullopt;
        }
        f = {JsonBody::Integer(*json, "lifetimeScore"), JsonBody::Integer(*json, "periodicScore"),
             JsonBody::Integer(*json, "avatarIndex"), JsonBody::String(*json, "displayName"),
             JsonBody::String(*json, "regionSuffix")};
    }
    if (!f.lifetime || *f.lifetime < 0 || *f.lifetime > LeaderboardService::kMaxScore)
        error = "lifetimeScore must be an integer from 0 to 10000000";
    else if (!f.periodic || *f.periodic < 0 || *f.periodic > LeaderboardService::kMaxPeriodicStep)
        error = "periodicScore must be an integer from 0 to 2";
    else if (!f.name || !Validation::IsText(*f.name, kMaxDisplayName))
        error = "displayName must be a text of at most 64 characters";
    else if (!f.avatar || *f.avatar < 0 || *f.avatar > INT32_MAX)
        error = "avatarIndex must be a non-negative integer";
    else if (!f.region || !Validation::IsLanguageCode(*f.region))
        error = "regionSuffix must be one of en, tr, es, de, fr, it, pt";
    if (!error.empty()) return std::nullopt;
    return ScoreSubmission{*f.lifetime, *f.periodic, *f.name, *f.avatar, *f.region};
}

namespace {
bool IsIdempotencyKey(const std::string& key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

// {"lifetime":{"rank":R,"score":S},"periodic":{"rank":R,"score":S}}, written
// directly: it is every submission's answer.
std::string SubmissionJson(const SubmissionResult& result) {
    std::string out;
    out.reserve(96);
    auto part = [&out](const char* name, const ScoreResult& r) {
        out += name;
        out += R"(":{"rank":)";
        out += std::to_string(r.rank);
        out += R"(,"score":)";
        out += std::to_string(r.score);
        out += '}';
    };
    part(R"({"lifetime)", result.lifetime);
    part(R"(,"periodic)", result.periodic);
    out += '}';
    return out;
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
        res.status = 200;
        res.set_content(SubmissionJson(result), "application/json");
        return;
    }
    res.status = 200;
    ctx_.leaderboards.SubmitAsync(
        session.userId, *submission,
        [reply, noteCap, path = req.path](const SubmissionResult& result, std::exception_ptr e) {
            if (e) {
                ServerLog::Error("request POST " + path + " failed: " + Describe(e));
                httplib::Response answer;
                ApiReply::Error(answer, 500, "internal", "internal error");
                return reply->Send(answer.status, "application/json", std::move(answer.body));
            }
            noteCap(result);
            reply->Send(200, "application/json", SubmissionJson(result));
        });
}

}  // namespace server
