#include "online/WeeklyPoints.h"

#include <algorithm>
#include <string>

#include "online/LeaderboardPeriod.h"
#include "platform/PreferenceStore.h"

namespace Scripts::Service {

int64_t WeeklyPoints::WeekStart(int64_t unixSeconds) {
    return LeaderboardPeriod::EndOf(unixSeconds) - 7 * 86400;
}

int32_t WeeklyPoints::Pending(int64_t unixSeconds) {
    auto& store = platform::PreferenceStore::Current();
    // The week is kept as text: its Unix seconds do not fit a stored integer after 2038.
    if (store.GetString(kWeekKey) != std::to_string(WeekStart(unixSeconds))) return 0;
    return std::max(0, store.GetInt(kPointsKey));
}

void WeeklyPoints::Store(int32_t points, int64_t unixSeconds) {
    auto& store = platform::PreferenceStore::Current();
    store.SetString(kWeekKey, std::to_string(WeekStart(unixSeconds)));
    store.SetInt(kPointsKey, std::max(0, points));
    store.Save();
}

void WeeklyPoints::Add(int32_t points, int64_t unixSeconds) {
    if (points <= 0 && Pending(unixSeconds) == 0) return;
    Store(Pending(unixSeconds) + std::max(0, points), unixSeconds);
}

void WeeklyPoints::Sent(int32_t points, int64_t unixSeconds) { Store(Pending(unixSeconds) - points, unixSeconds); }

}  // namespace Scripts::Service
