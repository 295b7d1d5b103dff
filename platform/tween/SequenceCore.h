#pragma once
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace platform {

// A timeline of tweens and callbacks placed at fixed times. Moving the
// playhead from a to b stops at every start, end and callback time in
// between, in order: at each stop the items are visited in timeline order
// (start time, then insertion order; reversed when playing backwards), each
// tween brought to that time and each callback due there fired. So chained tweens on one property hand over exactly and callbacks see
// the state of their own time, even in one long frame.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager* manager) : TweenCore(manager) { defaultEase = Ease::Linear; }

    // Placing; false (and nothing changes) when the tween cannot be taken:
    // it is dead, already in a sequence, this sequence itself or one of its
    // parents, or this sequence has already started or sits in another one.
    bool Insert(double at, std::shared_ptr<TweenCore> tween);
    bool Append(std::shared_ptr<TweenCore> tween) { return Insert(duration, std::move(tween)); }
    bool Join(std::shared_ptr<TweenCore> tween) { return Insert(lastStart_, std::move(tween)); }
    bool InsertCallback(double at, TweenCallback callback);
    bool AppendCallback(TweenCallback callback) { return InsertCallback(duration, std::move(callback)); }
    bool JoinCallback(TweenCallback callback) { return InsertCallback(lastStart_, std::move(callback)); }
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

protected:
    void Startup() override {}
    void Seek(double from, double to) override;
    void OnKilled() override;

private:
    struct Item {
        double start;
        double end;  // start for callbacks
        std::shared_ptr<TweenCore> tween;
        TweenCallback callback;
    };

    bool CanChange() const;
    void Place(Item item);
    double TimelineAt(LoopPoint lp) const { return static_cast<double>(CurveAt(lp)) * duration; }
    void Sweep(double a, double b, bool includeStart);
    // Brings the children to time `to` and fires the callbacks passed on the
    // way from `from` (or exactly at `to` when `exact`), in timeline order
    // (reverse order backwards).
    void Visit(double from, double to, bool forward, bool exact);
    double NextPoint(double from, double to, bool forward) const;
    void Rewind();

    std::vector<Item> items_;  // by start time; equal starts keep insertion order
    double lastStart_ = 0;
    int curLoop_ = 0;
    double curTime_ = 0;  // timeline position last swept to
};

}  // namespace platform
