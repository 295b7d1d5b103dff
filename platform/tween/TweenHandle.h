#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/tween/TweenCore.h"

namespace platform {

// The controls shared by Tween and Sequence handles. A handle is weak: it is
// cheap to copy and safe to keep after the tween has finished or was killed;
// then every call does nothing and IsActive() is false. Configure a tween
// before adding it to a sequence; once inside, the sequence drives it (its
// realtime flag, pause state and own OnKill-on-finish no longer apply).
template <class Derived>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const {
        auto c = Live();
        return c && !c->paused;
    }

    Derived SetEase(Ease ease) const {
        return With([&](TweenCore& c) { c.ease = ease; c.customEase = nullptr; });
    }
    // A custom curve (progress 0..1 -> eased progress).
    Derived SetEase(EaseFunction ease) const {
        return With([&](TweenCore& c) { c.customEase = std::move(ease); });
    }
    Derived SetDelay(float seconds) const {
        return With([&](TweenCore& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    // loops: how many times it plays; -1 forever (0 counts as 1).
    Derived SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return With([&](TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    Derived SetTarget(TweenTargetId target) const {
        return With([&](TweenCore& c) { c.SetTarget(target); });
    }
    // true: reads real (unscaled) time, unaffected by the game's time scale.
    Derived SetUpdate(bool realtime) const {
        return With([&](TweenCore& c) { c.realtime = realtime; });
    }
    Derived OnComplete(TweenCallback callback) const {
        return With([&](TweenCore& c) { c.onComplete = std::move(callback); });
    }
    Derived OnUpdate(TweenCallback callback) const {
        return With([&](TweenCore& c) { c.onUpdate = std::move(callback); });
    }
    // Fires once when the tween dies: killed, or finished (after OnComplete).
    Derived OnKill(TweenCallback callback) const {
        return With([&](TweenCore& c) { c.onKill = std::move(callback); });
    }

    // Stops it; with complete = true it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false) const {
        if (auto c = Live()) {
            if (complete) c->CompleteNow();
            c->KillNow();
        }
    }
    void Complete() const { Kill(true); }
    void Pause() const {
        if (auto c = Live()) c->paused = true;
    }
    void Play() const {
        if (auto c = Live()) c->paused = false;
    }

    // Seconds; with loops, all of them (infinity when endless). 0 when dead.
    float Duration(bool includeLoops = true) const {
        auto c = Live();
        if (!c) return 0;
        return static_cast<float>(includeLoops ? c->LoopsDuration() : c->duration);
    }
    // Seconds played after the delay; without loops, inside the current loop.
    float Elapsed(bool includeLoops = true) const {
        auto c = Live();
        if (!c) return 0;
        double e = c->elapsedAfterDelay();
        if (!includeLoops && c->duration > 0) e = std::fmod(std::min(e, c->LoopsDuration() - 1e-9), c->duration);
        return static_cast<float>(e);
    }
    TweenTargetId Target() const {
        auto c = Live();
        return c ? c->target() : 0;
    }

    // Engine use: the state behind the handle, or null when dead.
    std::shared_ptr<TweenCore> Live() const {
        auto c = core_.lock();
        return c && !c->killed() ? c : nullptr;
    }

protected:
    template <class F>
    Derived With(F&& f) const {
        if (auto c = Live()) f(*c);
        return static_cast<const Derived&>(*this);
    }

    std::weak_ptr<TweenCore> core_;
};

}  // namespace platform
