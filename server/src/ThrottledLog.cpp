/*
 * Writes at most one warning a second and counts the rest under a mutex, which is released before
 * the log is written.
 */
#include "server/src/ThrottledLog.h"

#include "server/src/ServerLog.h"

#include <chrono>

namespace server {

void ThrottledLog::Note(const std::string& line) {
    using namespace std::chrono;
    int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    uint64_t skipped = 0;
    {
        std::lock_guard lock(mutex_);
        // Lines at 5000, 5200 and 6000 ms: the second is counted, the third reports 1 more.
        if (lastMs_ != 0 && now - lastMs_ < 1000) {
            ++skipped_;
            return;
        }
        lastMs_ = now;
        skipped = skipped_;
        skipped_ = 0;
    }
    ServerLog::Warning(skipped ? line + " (and " + std::to_string(skipped) + " more like it before)" : line);
}

}  // namespace server
