#pragma once
#include "platform/Behaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

namespace Scripts::Effect {

// Two texts at one place that take turns: the shown one shrinks away, the
// other grows in, then back, without end.
class TextTransitionEffect : public platform::Behaviour {
public:
    platform::Element* firstText = nullptr;
    platform::Element* secondText = nullptr;
    float scaleDuration = 0.35f;
    float transitionWaitingTime = 0.5f;
    platform::Ease effect = platform::Ease::OutQuad;

    void PlayEffect();

private:
    platform::Sequence _sequence;
};

}  // namespace Scripts::Effect
