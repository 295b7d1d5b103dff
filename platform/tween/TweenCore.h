#pragma once
#include <cstdint>
#include <limits>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class TweenManager;
class SequenceCore;

// The engine-side state of one tween or sequence; callers hold weak handles
// (Tween, Sequence) to it. A tween's local time runs from 0 (when it was
// placed) through its delay and then through its loops. Its position is set
// absolutely with GoTo, by the manager (adding the frame's time) or by the
// sequence that owns it, so nothing drifts however the time is cut.
class TweenCore {
public:
    explicit TweenCore(TweenManager* manager) : manager_(manager) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // Settings (the handles' fluent setters write these).
    float duration = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;  // Unset: defaultEase
    EaseFunction customEase;
    bool realtime = false;
    bool paused = false;
    TweenCallback onComplete, onUpdate, onKill;

    TweenTargetId target() const { return target_; }
    void SetTarget(TweenTargetId target);

    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool killed() const { return killed_; }
    SequenceCore* parent() const { return parent_; }
    TweenManager* manager() const { return manager_; }
    // Local time last moved to (delay included); negative before the first move.
    double position() const { return position_; }
    // Time spent after the delay, all loops together.
    double elapsedAfterDelay() const;

    double LoopsDuration() const { return loops < 0 ? kForever : static_cast<double>(duration) * loops; }
    double FullDuration() const { return delay + LoopsDuration(); }
    // The curve applied to a loop's progress t (0..1).
    float EasedProgress(float t) const;

    // Moves to `local` seconds after placement (clamped to [0, FullDuration]).
    // Starts the tween when its delay has passed; fires OnUpdate and, on
    // reaching the end, OnComplete.
    void GoTo(double local);
    // Top-level tweens: adds one frame of time.
    void Advance(double dt) { GoTo((position_ < 0 ? 0 : position_) + dt); }
    // Jumps to the end (the end of the current loop when looping forever) and
    // fires OnComplete.
    void CompleteNow();
    // Stops for good: OnKill fires, the target index forgets it, children die.
    void KillNow();

    // Value tweens only.
    virtual void MakeRelative() {}
    virtual void MakeFrom() {}

protected:
    struct LoopPoint {
        int loop;   // 0-based loop index
        float t;    // progress in that loop, 0..1, before yoyo and easing
    };
    // Where `p` seconds after the delay falls.
    LoopPoint LoopAt(double p) const;
    // Progress after yoyo direction and easing.
    float CurveAt(LoopPoint lp) const;

    // Captures the start values (the delay has just passed).
    virtual void Startup() = 0;
    // Moves from `from` to `to` seconds after the delay; `from` < 0 on the first move.
    virtual void Seek(double from, double to) = 0;
    virtual void OnKilled() {}

    Ease defaultEase = kDefaultEase;

private:
    friend class SequenceCore;
    TweenManager* manager_;
    SequenceCore* parent_ = nullptr;
    TweenTargetId target_ = 0;
    double position_ = -1;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    friend class TweenManager;
};

}  // namespace platform
