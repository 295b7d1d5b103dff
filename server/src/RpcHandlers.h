#pragma once
#include "server/src/EventLoopServer.h"
#include "server/src/LeaderboardService.h"
#include "server/src/ServerContext.h"
#include "server/src/ThrottledLog.h"

#include <httplib.h>
#include <optional>
#include <string>

namespace server {

// Remote procedure calls: POST /v1/rpc/{id} with the payload as the body.
class RpcHandlers {
public:
    static constexpr size_t kMaxDisplayName = 64;

    explicit RpcHandlers(ServerContext& context) : ctx_(context) {}
    void Register(httplib::Server& http);
    // The score submission as a direct route of the event loop (its hot path).
    void RegisterDirect(EventLoopServer& loops);

    // The score payload, or nothing with `error` set when it breaks a rule.
    static std::optional<ScoreSubmission> ParseScorePayload(const std::string& body, std::string& error);

private:
    void Call(const httplib::Request& req, httplib::Response& res);
    void SubmitScore(const Session& session, const httplib::Request& req, httplib::Response& res);

    ServerContext& ctx_;
    ThrottledLog rateRefusals_;
    ThrottledLog capNotes_;
};

}  // namespace server
