#pragma once
#include "server/src/Clock.h"

#include <atomic>

namespace server::test {

// A clock the test moves by hand (shared with the server's threads).
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startSeconds) : nowUs_(startSeconds * 1000000) {}
    int64_t NowMicros() const override { return nowUs_.load(); }
    void AdvanceSeconds(int64_t s) { nowUs_ += s * 1000000; }
    void AdvanceMicros(int64_t us) { nowUs_ += us; }
    void SetSeconds(int64_t s) { nowUs_ = s * 1000000; }

private:
    std::atomic<int64_t> nowUs_;
};

}  // namespace server::test
