#pragma once
#include <cstdint>

namespace Scripts::Service {

// This week's leaderboard points that the backend has not counted yet: the
// points of every level end add up here (also below the start level, before
// a name exists or while offline) and go to the weekly board with the next
// submission that can be made. The tally belongs to one week (the backend's
// ISO week, Monday 00:00 UTC): in a new week it starts again from 0, as the
// weekly board does. Kept in the preference store across launches.
class WeeklyPoints {
public:
    static constexpr const char* kPointsKey = "LeaderboardWeekPoints";
    static constexpr const char* kWeekKey = "LeaderboardWeekStart";

    // Adds a level end's points (`unixSeconds`: now).
    static void Add(int32_t points, int64_t unixSeconds);
    // The points of this week still to be sent.
    static int32_t Pending(int64_t unixSeconds);
    // The backend counted `points` of them.
    static void Sent(int32_t points, int64_t unixSeconds);
    // Unix seconds of the Monday 00:00 UTC that starts the week of `unixSeconds`.
    static int64_t WeekStart(int64_t unixSeconds);

private:
    static void Store(int32_t points, int64_t unixSeconds);
};

}  // namespace Scripts::Service
