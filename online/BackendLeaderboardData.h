#pragma once
#include <cstdint>
#include <string>

namespace Scripts::Service {

// The score payload of "submit_score_rpc".
struct BackendLeaderboardData {
    int32_t lifetimeScore = 0;
    int32_t periodicScore = 0;
    std::string displayName;
    int32_t avatarIndex = 0;
    std::string regionSuffix;

    // One JSON object with the five members in declared order.
    std::string ToJson() const;
};

}  // namespace Scripts::Service
