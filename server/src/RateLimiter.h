#pragma once
#include "server/src/Clock.h"
#include "server/src/Settings.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Token buckets per (rule name, client address), kept in this process's
// memory: with several instances each one counts on its own.
class RateLimiter {
public:
    explicit RateLimiter(const Clock& clock, size_t maxEntries = 100000);

    // Takes one token from the bucket of `key` under `rule`; false when the
    // bucket is empty. A rule with perMinute 0 always allows.
    bool Allow(const std::string& key, const RateRule& rule);

private:
    struct Bucket {
        double tokens;
        int64_t updatedUs;
        int64_t fullAtUs;  // when the bucket will have refilled completely
    };
    void Sweep(int64_t nowUs);

    const Clock& clock_;
    size_t maxEntries_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::mutex mutex_;
};

}  // namespace server
