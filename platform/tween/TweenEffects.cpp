// The effect tweens of TweenManager: shakes, punches, paths, counting and
// text reveal.
#include <memory>
#include <string>

#include "platform/tween/BezierPathTween.h"
#include "platform/tween/KeyframeTween.h"
#include "platform/tween/RichTextReveal.h"
#include "platform/tween/TweenManager.h"

namespace platform {

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The offsets are drawn from random_ during this call, not when the tween starts, so with a
    // given seed the results depend on the order in which shakes are created.
    auto offsets = KeyframeTween::ShakeOffsets(random_, duration, strength, vibrato, randomness, fadeOut);
    return Add(std::make_shared<KeyframeTween>(this, std::move(getter), std::move(setter), std::move(offsets),
                                               duration));
}

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                          float strength, int vibrato, float randomness, bool fadeOut) {
    // A strength of 0.5 becomes {0.5, 0.5, 0}; the other overload does the rest, including the
    // random draws.
    return Shake(std::move(getter), std::move(setter), duration, Vector3{strength, strength, 0}, vibrato,
                 randomness, fadeOut);
}

Tween TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    // Punches take nothing from random_, so adding one between two shakes leaves a seeded series
    // of shakes unchanged.
    auto offsets = KeyframeTween::PunchOffsets(punch, duration, vibrato, elasticity);
    return Add(std::make_shared<KeyframeTween>(this, std::move(getter), std::move(setter), std::move(offsets),
                                               duration));
}

// The segments are taken by value, so the caller may change or discard its own list after the
// call.
Tween TweenManager::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<BezierSegment> path, float duration) {
    return Add(
        std::make_shared<BezierPathTween>(this, std::move(getter), std::move(setter), std::move(path), duration));
}

Tween TweenManager::CountTo(int32_t from, int32_t to, float duration,
                            std::function<void(const std::string&)> setText,
                            std::function<std::string(int32_t)> format) {
    // Filling in the default here lets the setter below call format without testing it for empty.
    if (!format) format = [](int32_t v) { return std::to_string(v); };
    // Texts are rebuilt only when the number changes.
    auto last = std::make_shared<int64_t>(INT64_MIN);
    // `last` is shared and held by pointer because the lambda is const and std::function may copy
    // it; copies then agree on the last number shown. INT64_MIN lies outside int32_t, so the first
    // number differs from it, whatever `from` is.
    return To<int32_t>(from, to, duration, [last, setText = std::move(setText), format = std::move(format)](int32_t v) {
        // Values 0, 0, 1, 1 over four updates build just two texts. An empty setText also returns
        // here, before format is run.
        if (*last == v || !setText) return;
        *last = v;
        setText(format(v));
    });
}

namespace {

template <class String>
Tween Reveal(TweenManager& manager, String text, float duration, std::function<void(const String&)> setText) {
    // Built once and shared by the setter's copies, which keep it alive for as long as the tween
    // holds its setter.
    auto reveal = std::make_shared<RichTextReveal<String>>(std::move(text));
    // No count shown yet: -1 differs from a first count of 0, so the opening text is sent too.
    auto last = std::make_shared<int64_t>(-1);
    auto count = static_cast<int32_t>(reveal->VisibleCount());
    return manager.To<int32_t>(0, count, duration, [reveal, last, setText = std::move(setText)](int32_t shown) {
        if (*last == shown || !setText) return;
        *last = shown;
        // A curve that dips below 0 could give a negative count, which would turn into a huge
        // size_t if it were not raised to 0.
        setText(reveal->Text(static_cast<size_t>(shown < 0 ? 0 : shown)));
    });
}

}  // namespace

Tween TweenManager::RevealText(std::string text, float duration, std::function<void(const std::string&)> setText) {
    return Reveal<std::string>(*this, std::move(text), duration, std::move(setText));
}

Tween TweenManager::RevealText(std::u16string text, float duration,
                               std::function<void(const std::u16string&)> setText) {
    return Reveal<std::u16string>(*this, std::move(text), duration, std::move(setText));
}

}  // namespace platform
