/*
 * Keeps one tween's clock and life cycle, leaving the actual value changes to the Startup and Seek
 * overrides. GoTo turns local time into time after the delay, starts the tween once, seeks, then
 * fires onUpdate and onComplete. User callbacks can kill the tween at several points, hence the
 * repeated killed_ checks.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenManager.h"

namespace platform {

void TweenCore::SetTarget(TweenTargetId target) {
    if (target == target_ || killed_) return;
    if (manager_) manager_->Reindex(*this, target_, target);
    target_ = target;
}

double TweenCore::elapsedAfterDelay() const {
    return std::max(0.0, position_ - delay);
}

float TweenCore::EasedProgress(float t) const {
    if (customEase) {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return customEase(t);
    }
    return EaseEvaluate(ease == Ease::Unset ? defaultEase : ease, t);
}

TweenCore::LoopPoint TweenCore::LoopAt(double p) const {
    if (duration <= 0) return {loops > 0 ? loops - 1 : 0, 1.0f};
    // The exact end belongs to the last loop, not the start of another: with duration 2 and 3
    // loops, 6 gives loop 2 at t 1, while 5 gives loop 2 at t 0.5.
    if (loops >= 0 && p >= LoopsDuration()) return {std::max(0, loops - 1), 1.0f};
    double whole = std::floor(p / duration);
    int loop = static_cast<int>(std::min(whole, 2.0e9));
    float t = static_cast<float>((p - whole * duration) / duration);
    return {loop, std::clamp(t, 0.0f, 1.0f)};
}

float TweenCore::CurveAt(LoopPoint lp) const {
    float t = lp.t;
    // Mirrored before easing, so the way back retraces the same eased values.
    if (loopType == LoopType::Yoyo && lp.loop % 2 == 1) t = 1 - t;
    return EasedProgress(t);
}

void TweenCore::GoTo(double local) {
    if (killed_) return;
    local = std::clamp(local, 0.0, FullDuration());
    double p = local - delay;
    // Still in the delay: only the time is recorded, and start values are not captured yet.
    if (p < 0 && !started_) {
        position_ = local;
        return;
    }
    double from = started_ ? std::max(0.0, position_ - delay) : -1;
    if (!started_) {
        started_ = true;
        Startup();
        if (killed_) return;
    }
    position_ = local;
    Seek(from, std::max(0.0, p));
    if (killed_) return;
    if (onUpdate) onUpdate();
    if (killed_) return;
    bool atEnd = loops >= 0 && p >= LoopsDuration();
    if (atEnd && !complete_) {
        complete_ = true;
        if (onComplete) {
            TweenCallback callback = onComplete;  // the callback may replace it
            callback();
        }
    } else if (!atEnd) {
        // Moving back from the end rearms onComplete, so a child of a looping sequence can fire it
        // in each loop.
        complete_ = false;
    }
}

void TweenCore::CompleteNow() {
    if (killed_ || complete_) return;
    if (loops >= 0) {
        GoTo(FullDuration());
        return;
    }
    // Endless: finish the loop in progress.
    double p = elapsedAfterDelay();
    double loopEnd = duration > 0 ? (std::floor(p / duration) + 1) * duration : 0;
    GoTo(delay + loopEnd);
    if (killed_) return;
    // GoTo does not mark an endless tween complete, so it is done here.
    complete_ = true;
    if (onComplete) {
        TweenCallback callback = onComplete;
        callback();
    }
}

void TweenCore::KillNow() {
    if (killed_) return;
    // Set first, so a KillNow call from a child's or this tween's onKill returns at once.
    killed_ = true;
    if (manager_ && target_ != 0) manager_->Reindex(*this, target_, 0);
    OnKilled();
    if (onKill) {
        TweenCallback callback = std::move(onKill);
        callback();
    }
}

}  // namespace platform
