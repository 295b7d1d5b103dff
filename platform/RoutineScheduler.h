#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class Behaviour;
class Time;

// Runs the routines of one scene. Routines resume in the order they were
// started; routines started while a step runs are first checked in the next one.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    uint64_t Start(Behaviour* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Behaviour* owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const;

    // The routine step of a frame, and the end-of-frame step.
    void Step();
    void StepEndOfFrame();

    const Time& time() const { return time_; }
    // The scheduler whose routine is being resumed (set while one runs).
    static RoutineScheduler* Running();

private:
    bool Due(const RoutineEntry& e, bool endOfFrame) const;
    void Resume(RoutineEntry& e);
    void Destroy(RoutineEntry& e);
    void Purge();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace platform
