#pragma once
#include <cstdint>
#include <string>

namespace Scripts::Service {

// One leaderboard row as the game shows it.
struct LeaderboardData {
    int32_t score = 0;
    int32_t rank = 0;
    std::string owner_id;
    std::string displayName;
    int32_t avatarIndex = 0;
    std::string regionSuffix;  // not filled by the backend reads
};

}  // namespace Scripts::Service
