#include "server/src/ClockStepWatch.h"

#include "server/src/ServerLog.h"

#include <chrono>
#include <cstdlib>

namespace server {

int64_t ClockStepWatch::Look(int64_t wallUs) {
    using namespace std::chrono;
    const int64_t steadyUs = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    int64_t step = 0;
    {
        std::lock_guard lock(mutex_);
        if (started_) step = (wallUs - lastWallUs_) - (steadyUs - lastSteadyUs_);
        if (std::llabs(step) < kStepUs) step = 0;
        started_ = true;
        lastWallUs_ = wallUs;
        lastSteadyUs_ = steadyUs;
    }
    if (step != 0)
        ServerLog::Warning("the wall clock stepped " + std::string(step > 0 ? "forward" : "back") + " by " +
                           std::to_string(std::llabs(step) / 1000000) +
                           " s; weekly records written while it was ahead go back into the current week");
    return step;
}

}  // namespace server
