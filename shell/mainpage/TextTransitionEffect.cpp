/*
 * Builds one endless sequence that swaps two texts by scale, after stopping earlier tweens and
 * resetting to the first text.
 */
#include "shell/mainpage/TextTransitionEffect.h"

#include "platform/ElementTweens.h"
#include "platform/Scene.h"

namespace Scripts::Effect {

namespace tw = platform::tweens;

void TextTransitionEffect::PlayEffect() {
    if (!firstText || !secondText) return;
    auto& tweens = scene().tweens();
    tweens.Kill(firstText->id());
    tweens.Kill(secondText->id());
    _sequence.Kill();
    firstText->localScale = {1, 1, 1};
    secondText->localScale = {0, 0, 0};
    const platform::Vector3 zero{0, 0, 0}, one{1, 1, 1};
    _sequence = tweens.Sequence();
    _sequence.AppendInterval(transitionWaitingTime);
    _sequence.Append(tw::Scale(*firstText, zero, scaleDuration).SetEase(effect));
    // Growing takes half as long as shrinking. With the defaults a loop lasts 2 * (0.5 + 0.35 +
    // 0.175) = 2.05 s.
    _sequence.Append(tw::Scale(*secondText, one, scaleDuration / 2).SetEase(effect));
    _sequence.AppendInterval(transitionWaitingTime);
    _sequence.Append(tw::Scale(*secondText, zero, scaleDuration).SetEase(effect));
    _sequence.Append(tw::Scale(*firstText, one, scaleDuration / 2).SetEase(effect));
    // A loop ends at the scales it began with, so repeats join smoothly.
    _sequence.SetLoops(-1);
}

}  // namespace Scripts::Effect
