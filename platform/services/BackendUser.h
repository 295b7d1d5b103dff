#pragma once
#include <string>

namespace platform {

// A user as the backend describes it.
struct BackendUser {
    std::string id;
    std::string username;
    std::string displayName;
    std::string avatarUrl;  // the game keeps its avatar number here, in decimal
    std::string location;
    std::string createTime;
};

}  // namespace platform
