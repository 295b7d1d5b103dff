#include "server/src/WriteHealth.h"

#include "server/src/ServerLog.h"

namespace server {

void WriteHealth::Failed(const std::string& what) {
    {
        std::lock_guard lock(mutex_);
        lastFailure_ = what;
    }
    if (!failing_.exchange(true)) ServerLog::Error("storage writes failing, not ready: " + what);
}

void WriteHealth::Succeeded() {
    if (failing_.load(std::memory_order_relaxed) && failing_.exchange(false))
        ServerLog::Info("storage writes succeed again, ready");
}

std::string WriteHealth::LastFailure() const {
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

}  // namespace server
