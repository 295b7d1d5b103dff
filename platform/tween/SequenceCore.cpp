/*
 * Plays a timeline of child tweens and callbacks by moving a playhead over it. Items are placed
 * first; once the sequence starts or is nested, placing is refused. From then on GoTo in the base
 * class calls Seek, which splits a move into loops, Sweep splits each loop into stops at item
 * starts and ends, and Visit updates the items at a stop. Callbacks may kill or move the sequence
 * midway, so killed() is checked after each visit and progress is kept in curLoop_ and curTime_.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {
namespace {
// More loops than this in one update are skipped (keeping the yoyo parity);
// only a frame far longer than the loop can cause it.
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

bool SequenceCore::CanChange() const {
    if (killed()) return false;
    if (started()) {
        Log::Warning("Tween sequence: cannot add to a sequence that has started");
        return false;
    }
    if (parent()) {
        // Its place in the outer timeline is fixed already.
        Log::Warning("Tween sequence: cannot add to a sequence inside another");
        return false;
    }
    return true;
}

void SequenceCore::Place(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double t, const Item& i) { return t < i.start; });
    lastStart_ = item.start;
    duration = static_cast<float>(std::max<double>(duration, item.end));
    items_.insert(at, std::move(item));
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween || !CanChange()) return false;
    if (tween->killed() || tween->parent()) return false;
    for (const TweenCore* p = this; p; p = p->parent())
        if (p == tween.get()) return false;
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    // A tween that already ran on its own starts over inside the sequence.
    tween->started_ = false;
    tween->complete_ = false;
    tween->position_ = -1;
    // With a parent set, the manager skips this tween and Compact drops its reference, so the item
    // is what keeps it alive.
    tween->parent_ = this;
    if (target() == 0 && tween->target() != 0) SetTarget(tween->target());
    at = std::max(0.0, at);
    // Computed once, so delay and loops must be set before: at 2, with delay 0.5 and three loops
    // of 1 second, end is 5.5.
    double end = at + tween->FullDuration();
    Place({at, end, std::move(tween), {}});
    return true;
}

bool SequenceCore::InsertCallback(double at, TweenCallback callback) {
    if (!CanChange()) return false;
    at = std::max(0.0, at);
    Place({at, at, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange()) return false;
    // A Join after an interval starts together with it: from duration 2, adding 1 gives lastStart_
    // 2 and duration 3.
    lastStart_ = duration;
    duration = static_cast<float>(duration + std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange()) return false;
    seconds = std::max(0.0, seconds);
    for (Item& i : items_) {
        i.start += seconds;
        i.end += seconds;
    }
    lastStart_ += seconds;
    duration = static_cast<float>(duration + seconds);
    return true;
}

void SequenceCore::Seek(double from, double to) {
    LoopPoint goal = LoopAt(to);
    bool fresh = false;
    if (from < 0) {
        curLoop_ = 0;
        curTime_ = 0;
        fresh = true;
    }
    if (goal.loop - curLoop_ > kMaxLoopsPerUpdate) {
        int skip = goal.loop - curLoop_ - kMaxLoopsPerUpdate;
        // Rounded down to an even number: from loop 0 to 2501, skip is 1501, so curLoop_ becomes
        // 1500.
        curLoop_ += skip - skip % 2;
    }
    // Loops left behind are played to their edge first. With Restart, Linear ease and duration 2,
    // moving from 1.5 to 4.5 sweeps 1.5 to 2, 0 to 2, then 0 to 0.5.
    while (curLoop_ < goal.loop) {
        bool backwards = loopType == LoopType::Yoyo && curLoop_ % 2 == 1;
        Sweep(curTime_, backwards ? 0 : duration, fresh);
        if (killed()) return;
        ++curLoop_;
        fresh = loopType != LoopType::Yoyo;  // a yoyo turns round; other loops start over
        if (fresh) {
            Rewind();
            curTime_ = 0;
        }
    }
    Sweep(curTime_, TimelineAt(goal), fresh);
}

void SequenceCore::Sweep(double a, double b, bool includeStart) {
    bool forward = b >= a;
    // curTime_ moves before each visit, so a callback that moves this
    // sequence (completing it, say) carries on from there, not from `a`.
    curTime_ = a;
    // The steps below leave out callbacks at their starting time, so a fresh loop needs this exact
    // visit to fire those at `a`.
    if (includeStart) {
        Visit(a, a, true, true);
        if (killed()) return;
    }
    double prev = a;
    while (prev != b) {
        double next = NextPoint(prev, b, forward);
        curTime_ = next;
        Visit(prev, next, forward, false);
        if (killed()) return;
        prev = next;
    }
}

double SequenceCore::NextPoint(double from, double to, bool forward) const {
    double best = to;
    for (const Item& i : items_) {
        for (double t : {i.start, i.end}) {
            // Strict comparisons make each step advance; with no stop in between, `to` itself is
            // returned and the sweep ends.
            if (forward ? (t > from && t < best) : (t < from && t > best)) best = t;
        }
    }
    return best;
}

void SequenceCore::Visit(double from, double to, bool forward, bool exact) {
    auto visit = [&](Item& i) {
        if (!i.tween) {
            // The departure time is excluded and the arrival included: a callback at 1 fires on
            // the step 0.5 to 1, not again on 1 to 2.
            bool due = exact ? i.start == to
                             : (forward ? (i.start > from && i.start <= to) : (i.start >= to && i.start < from));
            if (due && i.callback) {
                TweenCallback callback = i.callback;
                callback();
            }
            return;
        }
        TweenCore& c = *i.tween;
        if (c.killed()) return;
        double local = to - i.start;
        if (local < 0) {
            if (!c.started()) return;
            local = 0;
        }
        local = std::min(local, c.FullDuration());
        // A finished child stays clamped at its end and is skipped here, so it does not overwrite
        // a later tween on the same property.
        if (c.position() == local) return;
        c.GoTo(local);
    };
    if (forward) {
        for (size_t k = 0; k < items_.size() && !killed(); ++k) visit(items_[k]);
    } else {
        for (size_t k = items_.size(); k-- > 0 && !killed();) visit(items_[k]);
    }
}

void SequenceCore::Rewind() {
    // Last to first, so where tweens share a property the earliest writes last and its start value
    // stands.
    for (size_t k = items_.size(); k-- > 0 && !killed();) {
        Item& i = items_[k];
        if (i.tween && i.tween->started() && !i.tween->killed() && i.tween->position() != 0) i.tween->GoTo(0);
    }
}

void SequenceCore::OnKilled() {
    for (Item& i : items_)
        if (i.tween) i.tween->KillNow();
}

}  // namespace platform
