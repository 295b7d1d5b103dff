#pragma once
#include <cstdint>

namespace platform {

// The clock of a scene, advanced once per frame. Game time is scaled by
// timeScale; real time is not.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Moves the clock by one frame of `unscaledDelta` real seconds.
    void BeginFrame(float unscaledDelta) {
        unscaledDeltaTime_ = unscaledDelta;
        deltaTime_ = unscaledDelta * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledDelta;
        ++frameCount_;
    }

    // The clock of the current scene (see Scene::Current).
    static Time& Current();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1;
};

}  // namespace platform
