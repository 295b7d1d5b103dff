#pragma once
#include <cstdint>
#include <string>

namespace Scripts::Service {

// The weekly boards start again at the beginning of each ISO week (Monday
// 00:00 UTC), as the backend keeps them.
class LeaderboardPeriod {
public:
    // The Unix time at which the week holding `unixSeconds` ends.
    static int64_t EndOf(int64_t unixSeconds);
    // "Ends in 3 d 4 h" in the current language (hours and minutes in the
    // last day, minutes in the last hour).
    static std::string EndsInText(int64_t unixSeconds);
};

}  // namespace Scripts::Service
