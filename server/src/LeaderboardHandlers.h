#pragma once
#include "server/src/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server {

// Reading boards: the top of a board page by page, and the records around one player.
class LeaderboardHandlers {
public:
    explicit LeaderboardHandlers(ServerContext& context) : ctx_(context) {}
    void Register(httplib::Server& http);

    static nlohmann::json RecordJson(const std::string& boardId, const BoardRecord& record);

private:
    void Top(const httplib::Request& req, httplib::Response& res);
    void Around(const httplib::Request& req, httplib::Response& res);

    ServerContext& ctx_;
};

}  // namespace server
