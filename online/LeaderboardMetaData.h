#pragma once
#include <cstdint>
#include <string>

namespace Scripts::Service {

// What the server keeps as the metadata of a leaderboard record.
struct LeaderboardMetaData {
    std::string displayName;
    int32_t avatarIndex = 0;
    bool hasDisplayName = false;  // false when the member was missing or not a text

    // Reads the record's metadata text. Members that are missing or of
    // another type keep their defaults, so one odd record cannot take the
    // whole board down.
    static LeaderboardMetaData Parse(const std::string& json);
};

}  // namespace Scripts::Service
