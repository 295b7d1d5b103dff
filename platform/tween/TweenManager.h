#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/ValueTween.h"

namespace platform {

// One control point pair and end point of a cubic Bézier path: the curve
// runs from the previous point (the start value for the first segment)
// through `controlA` (near that point) and `controlB` (near `end`) to `end`.
struct BezierSegment {
    Vector3 controlA;
    Vector3 controlB;
    Vector3 end;
};

// Runs the tweens of one scene (no globals). Update once per frame, after the
// routines. Tweens update in creation order; a tween created during Update
// (from a callback) first moves in the next frame, one created elsewhere in
// the frame moves in the same frame's Update. Killing is safe at any time:
// a killed tween never runs again and is removed at the end of Update.
// A tween starts (reads its start value) when its delay has passed, so
// tweens chained on one property compose. A zero-length tween sets its end
// value on its first update.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Moves every running tween by one frame: game-time tweens by deltaTime,
    // real-time ones (SetUpdate(true)) by unscaledDeltaTime.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Eases a float, int32_t, Vector2, Vector3 or Color property (any type
    // with a TweenValueTraits) to `end` over `duration` seconds. The type of
    // `end` chooses the tween: pass 1.0f, not 1, for a float.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
             T end, float duration) {
        return Add(std::make_shared<ValueTween<T>>(this, std::move(getter), std::move(setter), end, duration));
    }
    // Eases a value that lives nowhere: `setter` receives from..to.
    template <class T>
    Tween To(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
        return To<T>([from] { return from; }, std::move(setter), to, duration);
    }

    // An empty sequence, to be filled before the next update.
    platform::Sequence Sequence();

    // Shakes a Vector3 property (position, rotation or scale) around its value
    // at the start: `vibrato` moves per second, each about opposite to the
    // last within `randomness` degrees (0..180), smaller towards the end when
    // fadeOut. It ends exactly on the start value. The default ease applies
    // to each move. A float strength shakes x and y only (a position or a
    // scale); for a rotation pass {0, 0, degrees}.
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                float strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Out and back: the property moves by `punch`, swings back past its start
    // by up to `elasticity` (0..1) of the way, `vibrato` times per second with
    // shrinking swings, and ends exactly on its start value.
    Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                float duration, int vibrato = 10, float elasticity = 1);
    // Moves a Vector3 along cubic Bézier segments from its value at the start,
    // at constant speed along the curve (the ease shapes the progress).
    Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               std::vector<BezierSegment> path, float duration);

    // Counts from..to into a text; `format` turns a number into text
    // (default: plain decimal, no separators). The last text is `to`'s.
    Tween CountTo(int32_t from, int32_t to, float duration, std::function<void(const std::string&)> setText,
                  std::function<std::string(int32_t)> format = {});
    // Reveals `text` one visible character (a whole code point; an inline
    // <sprite...> counts as one) at a time. Rich-text tags stay whole and are
    // always kept, so the partial text stays well formed. Starts empty.
    Tween RevealText(std::string text, float duration, std::function<void(const std::string&)> setText);
    Tween RevealText(std::u16string text, float duration, std::function<void(const std::u16string&)> setText);

    // Stops every tween of `target` (and every tween of that target inside a
    // sequence). Without `complete` nothing jumps to its end and OnComplete
    // does not fire; with it they jump to their end and OnComplete fires.
    // OnKill fires either way.
    void Kill(TweenTargetId target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(TweenTargetId target) const;
    // Running top-level tweens and sequences (not the tweens inside sequences).
    size_t ActiveCount() const;

    // The random source of shakes (seed it for repeatable shakes in tests).
    void Seed(uint32_t seed) { random_.SetSeed(seed); }
    Random& random() { return random_; }

    // Engine use: keeps the per-target index up to date.
    void Reindex(TweenCore& tween, TweenTargetId from, TweenTargetId to);

private:
    Tween Add(std::shared_ptr<TweenCore> tween);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> tweens_;  // creation order
    std::unordered_map<TweenTargetId, std::vector<TweenCore*>> byTarget_;
    Random random_;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
