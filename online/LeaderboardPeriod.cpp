#include "online/LeaderboardPeriod.h"

#include "core/Languages.h"

namespace Scripts::Service {
namespace {
constexpr int64_t kDay = 86400;

std::string Fill(std::string text, const std::string& a, const std::string& b = {}) {
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, *value);
    return text;
}
}  // namespace

int64_t LeaderboardPeriod::EndOf(int64_t unixSeconds) {
    int64_t days = unixSeconds >= 0 ? unixSeconds / kDay : (unixSeconds - kDay + 1) / kDay;
    int64_t weekday = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; Monday is 0
    return (days - weekday + 7) * kDay;
}

std::string LeaderboardPeriod::EndsInText(int64_t unixSeconds) {
    const int64_t left = EndOf(unixSeconds) - unixSeconds;
    const int64_t days = left / kDay, hours = left % kDay / 3600;
    std::string span;
    if (days > 0) span = Fill(Util::Languages::Text("leaderboard_days_hours"), std::to_string(days), std::to_string(hours));
    else if (hours > 0) span = Fill(Util::Languages::Text("leaderboard_hours_minutes"), std::to_string(hours),
                                     std::to_string(left % 3600 / 60));
    else span = Fill(Util::Languages::Text("leaderboard_minutes"), std::to_string((left + 59) / 60));  // a part-minute counts
    return Fill(Util::Languages::Text("leaderboard_period_ends"), span);
}

}  // namespace Scripts::Service
