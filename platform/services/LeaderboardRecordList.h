#pragma once
#include <string>
#include <vector>

#include "platform/services/LeaderboardRecord.h"

namespace platform {

// A page of leaderboard rows; `nextCursor` is empty on the last page.
struct LeaderboardRecordList {
    std::vector<LeaderboardRecord> records;
    std::string nextCursor;
};

}  // namespace platform
