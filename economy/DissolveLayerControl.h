#pragma once
#include "platform/Behaviour.h"

namespace platform {
class Dissolve;
class Element;
}  // namespace platform

namespace Scripts::Controller {

// The white flash over a spin-wheel slice whose gift changes: a white copy
// of the slice's shape appears over about a second and dissolves away again.
class DissolveLayerControl : public platform::Behaviour {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHoldSeconds = 0.1f;

    platform::Dissolve* dissolveEffect = nullptr;

    void CreateDiffuseLayer();
    void PlayDissolveEffect();
    platform::Routine PlayDissolveCoroutine();
    // Sets an existing overlay fully dissolved at once.
    void SetDissolved();

    void OnDisable() override;

private:
    void RemoveLayer();
    platform::Element* layer_ = nullptr;
};

}  // namespace Scripts::Controller
