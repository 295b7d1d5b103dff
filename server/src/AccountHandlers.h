#pragma once
#include "server/src/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace server {

// The caller's account and the look-up of other users.
class AccountHandlers {
public:
    static constexpr size_t kMaxDisplayName = 64;
    static constexpr size_t kMaxAvatarUrl = 512;
    static constexpr size_t kMaxLocation = 64;
    static constexpr size_t kMaxLookups = 100;

    explicit AccountHandlers(ServerContext& context) : ctx_(context) {}
    void Register(httplib::Server& http);

    static nlohmann::json UserJson(const UserRecord& user);

private:
    void GetAccount(const httplib::Request& req, httplib::Response& res);
    void UpdateAccount(const httplib::Request& req, httplib::Response& res);
    void GetUsers(const httplib::Request& req, httplib::Response& res);

    ServerContext& ctx_;
};

}  // namespace server
