#include "economy/WallClock.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace Scripts::Util {

namespace {
std::function<WallClock::TimePoint()>& Installed() {
    static std::function<WallClock::TimePoint()> clock;
    return clock;
}

std::tm Local(WallClock::TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

std::string Format(WallClock::TimePoint t, const char* format) {
    const std::tm tm = Local(t);
    std::ostringstream out;
    out << std::put_time(&tm, format);
    return out.str();
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    if (auto& clock = Installed()) return clock();
    return std::chrono::system_clock::now();
}

void WallClock::Set(std::function<TimePoint()> clock) { Installed() = std::move(clock); }

std::string WallClock::FormatLocal(TimePoint t) { return Format(t, "%d/%m/%Y %H:%M:%S"); }

std::string WallClock::ShortDate(TimePoint t) { return Format(t, "%m/%d/%Y"); }

std::optional<WallClock::TimePoint> WallClock::ParseLocal(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%d/%m/%Y %H:%M:%S");
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return std::nullopt;
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace Scripts::Util
