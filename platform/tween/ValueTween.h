#pragma once
#include <functional>
#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValueTraits.h"

namespace platform {

// Eases one value of type T (see TweenValueTraits) from the value read when
// the tween starts to `end`, through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    ValueTween(TweenManager* manager, std::function<T()> getter, std::function<void(T)> setter, T end,
               float seconds)
        : TweenCore(manager), getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end) {
        duration = seconds;
    }

    // The end value is added to the start value.
    void MakeRelative() override {
        if (!started() && !fromApplied_) relative_ = true;
    }
    // Plays from the given value to the current one: the value jumps there now.
    void MakeFrom() override {
        if (started() || fromApplied_ || !getter_) return;
        fromApplied_ = true;
        end_ = getter_();
        start_ = relative_ ? Traits::Add(end_, endArg_) : endArg_;
        if (setter_) setter_(start_);
    }

protected:
    void Startup() override {
        if (fromApplied_) return;
        start_ = getter_ ? getter_() : T{};
        end_ = relative_ ? Traits::Add(start_, endArg_) : endArg_;
    }

    void Seek(double, double to) override {
        LoopPoint lp = LoopAt(to);
        float e = CurveAt(lp);
        if (loopType == LoopType::Incremental && lp.loop > 0) {
            T a = Traits::Lerp(start_, end_, static_cast<float>(lp.loop));
            T b = Traits::Lerp(start_, end_, static_cast<float>(lp.loop + 1));
            if (setter_) setter_(Traits::Lerp(a, b, e));
            return;
        }
        if (setter_) setter_(e >= 1 ? end_ : Traits::Lerp(start_, end_, e));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endArg_;
    T start_{};
    T end_{};
    bool relative_ = false;
    bool fromApplied_ = false;
};

}  // namespace platform
