#pragma once
#include "server/src/ServerContext.h"

#include <httplib.h>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Reading boards: the top of a board page by page, and the records around one player.
class LeaderboardHandlers {
public:
    explicit LeaderboardHandlers(ServerContext& context) : ctx_(context) {}
    void Register(httplib::Server& http);

    // Appends {"records":[...]} members' list text: the records as JSON objects.
    static void AppendRecords(std::string& out, const std::string& boardId, const std::vector<BoardRecord>& records);

private:
    void Top(const httplib::Request& req, httplib::Response& res);
    void Around(const httplib::Request& req, httplib::Response& res);

    ServerContext& ctx_;
    // Answers of top pages, valid while the storage's write generation
    // stays the same (only for storage that sees every write).
    struct CachedPage {
        uint64_t generation;
        std::string body;
        int64_t madeMs;  // steady clock
    };
    std::unordered_map<std::string, CachedPage> pages_;
    std::mutex pagesMutex_;
};

}  // namespace server
