#include "economy/DissolveLayerControl.h"

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Dissolve.h"
#include "platform/ui/Image.h"

namespace Scripts::Controller {

void DissolveLayerControl::CreateDiffuseLayer() {
    RemoveLayer();
    auto& slice = element();
    auto& copy = slice.AddChild(slice.name() + "_Flash");
    copy.anchorMin = copy.anchorMax = {0.5f, 0.5f};
    copy.pivot = slice.pivot;
    copy.sizeDelta = slice.size();
    copy.anchoredPosition = {0, 0};
    // Only the slice's shape: its picture and fill, drawn white; no children.
    if (auto* source = slice.GetComponent<platform::Image>()) {
        auto& image = copy.AddComponent<platform::Image>(platform::Color::White());
        if (source->sprite) image.sprite = source->sprite;
        image.type = source->type;
        image.fillMethod = source->fillMethod;
        image.fillOrigin = source->fillOrigin;
        image.fillAmount = source->fillAmount;
        image.fillClockwise = source->fillClockwise;
        image.raycastTarget = false;
    }
    dissolveEffect = &copy.AddComponent<platform::Dissolve>(1.0f, platform::Color::White(), false);
    copy.SetAsLastSibling();
    layer_ = &copy;
}

platform::Routine DissolveLayerControl::PlayDissolveCoroutine() {
    co_await platform::WaitSeconds(kStartDelay);
    for (int phase = 0; phase < 2; ++phase) {
        const double start = scene().time().time();
        for (;;) {
            const float t = static_cast<float>((scene().time().time() - start) / kFadeSeconds);
            const float clamped = t < 0 ? 0 : t > 1 ? 1 : t;
            if (dissolveEffect) dissolveEffect->SetFactor(phase == 0 ? 1 - clamped : clamped);
            if (t >= 1) break;
            co_await platform::NextFrame();
        }
        if (phase == 0) co_await platform::WaitSeconds(kHoldSeconds);
    }
    RemoveLayer();
}

void DissolveLayerControl::PlayDissolveEffect() {
    if (isActiveAndEnabled()) StartRoutine(PlayDissolveCoroutine());
}

void DissolveLayerControl::SetDissolved() {
    if (dissolveEffect) dissolveEffect->SetFactor(1);
}

void DissolveLayerControl::RemoveLayer() {
    if (layer_) scene().Destroy(*layer_);
    layer_ = nullptr;
    dissolveEffect = nullptr;
}

void DissolveLayerControl::OnDisable() { RemoveLayer(); }

}  // namespace Scripts::Controller
