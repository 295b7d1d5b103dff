#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

namespace server {

// Notices a step of the wall clock: between two looks it moved this much
// more or less than a steady clock did. Logs each step once, with its size,
// since weekly records depend on the wall clock's week.
class ClockStepWatch {
public:
    static constexpr int64_t kStepUs = int64_t(60) * 1000000;
    // `wallUs`: the wall clock now. Answers the step seen (0 for none).
    int64_t Look(int64_t wallUs);

private:
    std::mutex mutex_;
    bool started_ = false;
    int64_t lastWallUs_ = 0;
    int64_t lastSteadyUs_ = 0;
};

}  // namespace server
