#include "server/src/OffsetClock.h"

#include <chrono>
#include <fstream>

namespace server {
namespace {
constexpr int64_t kReadEveryMicros = 100000;
constexpr int64_t kMaxOffsetSeconds = int64_t(100) * 365 * 86400;

int64_t SteadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool OffsetClock::AllowedOn(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.starts_with("127.");
}

int64_t OffsetClock::NowMicros() const { return base_.NowMicros() + OffsetMicros(); }

int64_t OffsetClock::OffsetMicros() const {
    const int64_t now = SteadyMicros();
    if (now >= nextReadMicros_.load(std::memory_order_relaxed)) {
        std::unique_lock lock(reading_, std::try_to_lock);
        if (lock.owns_lock() && now >= nextReadMicros_.load()) {
            int64_t seconds = 0;
            std::ifstream in(file_);
            if (!(in >> seconds) || seconds < -kMaxOffsetSeconds || seconds > kMaxOffsetSeconds) seconds = 0;
            offsetMicros_ = seconds * 1000000;
            nextReadMicros_ = now + kReadEveryMicros;
        }
    }
    return offsetMicros_.load(std::memory_order_relaxed);
}

}  // namespace server
