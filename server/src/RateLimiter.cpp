#include "server/src/RateLimiter.h"

#include <algorithm>

namespace server {

RateLimiter::RateLimiter(const Clock& clock, size_t maxEntries) : clock_(clock), maxEntries_(maxEntries) {}

bool RateLimiter::Allow(const std::string& key, const RateRule& rule) {
    if (rule.perMinute <= 0) return true;
    const int64_t now = clock_.NowMicros();
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxEntries_) Sweep(now);
        it = buckets_.emplace(key, Bucket{rule.burst, now, now}).first;
    }
    Bucket& b = it->second;
    double elapsedMinutes = std::max<int64_t>(0, now - b.updatedUs) / 60e6;
    b.tokens = std::min(rule.burst, b.tokens + elapsedMinutes * rule.perMinute);
    b.updatedUs = now;
    bool allowed = b.tokens >= 1;
    if (allowed) b.tokens -= 1;
    b.fullAtUs = now + static_cast<int64_t>((rule.burst - b.tokens) / rule.perMinute * 60e6);
    return allowed;
}

// Drops buckets that have refilled (a full bucket is the same as none); if
// an attack keeps them all busy, drops them all rather than grow unbounded.
void RateLimiter::Sweep(int64_t nowUs) {
    std::erase_if(buckets_, [&](const auto& entry) { return entry.second.fullAtUs <= nowUs; });
    if (buckets_.size() >= maxEntries_) buckets_.clear();
}

}  // namespace server
