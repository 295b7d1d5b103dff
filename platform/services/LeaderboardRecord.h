#pragma once
#include <string>

namespace platform {

// One leaderboard row. Score and rank are decimal texts and the metadata a
// JSON text, as the backend sends them.
struct LeaderboardRecord {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;
    std::string score;
    std::string rank;
    std::string metadata;
    std::string updateTime;
};

}  // namespace platform
