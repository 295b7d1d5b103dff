#pragma once
#include <cstdint>

namespace server {

// Wall-clock time in microseconds since the Unix epoch (UTC). Injected so
// tests can move time: token expiry, weekly board resets, rate limits.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMicros() const = 0;
    int64_t NowSeconds() const { return NowMicros() / 1000000; }
};

}  // namespace server
