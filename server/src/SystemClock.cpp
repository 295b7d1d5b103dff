/*
 * Reads the wall clock as microseconds since the Unix epoch, through one instance shared
 * process-wide.
 */
#include "server/src/SystemClock.h"

#include <chrono>

namespace server {

int64_t SystemClock::NowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

const SystemClock& SystemClock::Instance() {
    static SystemClock clock;
    return clock;
}

}  // namespace server
