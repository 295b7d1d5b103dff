#include "server/src/RouteName.h"

#include <array>
#include <string_view>

namespace server {

std::string RouteName::Of(const std::string& path) {
    static constexpr std::array<std::string_view, 12> fixed = {
        "/v1/auth/device", "/v1/auth/custom", "/v1/auth/refresh", "/v1/account", "/v1/users", "/v1/config",
        "/v1/events",      "/v1/attribution", "/v1/links",        "/v1/geo",     "/v1/health", "/v1/ready"};
    for (auto f : fixed)
        if (path == f) return std::string(f);
    std::string_view p = path;
    if (p == "/metrics") return "/metrics";
    if (p.starts_with("/v1/rpc/") && p.find('/', 8) == std::string_view::npos) return "/v1/rpc/{id}";
    if (p.starts_with("/l/") && p.find('/', 3) == std::string_view::npos) return "/l/{code}";
    if (p.starts_with("/v1/leaderboards/")) {
        size_t board = p.find('/', 17);
        if (board == std::string_view::npos) return "other";
        std::string_view rest = p.substr(board);
        if (rest == "/records") return "/v1/leaderboards/{id}/records";
        if (rest.starts_with("/records/around/") && rest.find('/', 16) == std::string_view::npos)
            return "/v1/leaderboards/{id}/records/around/{owner}";
    }
    return "other";
}

}  // namespace server
