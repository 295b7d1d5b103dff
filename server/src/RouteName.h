#pragma once
#include <string>

namespace server {

// The route a request path belongs to, with its variable parts as
// placeholders ("/v1/rpc/{id}", "/l/{code}"), for metrics and the access
// log: never a user id, link code or query. Unknown paths are "other".
class RouteName {
public:
    static std::string Of(const std::string& path);
};

}  // namespace server
