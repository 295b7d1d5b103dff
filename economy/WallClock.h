#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Scripts::Util {

// The local date and time the timed offers read (the no-ads period, the
// spin wheel's day). Tests and the driver can put another clock in.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // An empty function goes back to the system clock.
    static void Set(std::function<TimePoint()> clock);

    // "dd/MM/yyyy HH:mm:ss" in local time, and back (nothing when unreadable).
    static std::string FormatLocal(TimePoint t);
    static std::optional<TimePoint> ParseLocal(const std::string& text);
    // Today's date as the day's keys carry it: "MM/dd/yyyy", local time.
    static std::string ShortDate(TimePoint t);
    static std::string Today() { return ShortDate(Now()); }
};

}  // namespace Scripts::Util
