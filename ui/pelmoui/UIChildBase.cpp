#include "ui/pelmoui/UIChildBase.h"

#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace PelmoUI {

namespace tw = platform::tweens;

void UIChildBase::EnsureParts() {
    if (!rectTransform) rectTransform = &element();
    if (!canvasGroup) canvasGroup = element().GetComponent<platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &element().AddComponent<platform::CanvasGroup>();
}

void UIChildBase::Init() {
    int w = platform::Device::Current().Screen().width;
    width = w > 0 ? static_cast<float>(w) : platform::Scene::kCanvasWidth;
    EnsureParts();
    canvasGroup->alpha = 1;
}

void UIChildBase::StopAnimations() {
    EnsureParts();
    auto& tweens = scene().tweens();
    tweens.Kill(rectTransform->id());
    tweens.Kill(canvasGroup->id());
}

bool UIChildBase::isAnimating() const {
    auto& tweens = scene().tweens();
    return (rectTransform && tweens.IsTweening(rectTransform->id())) ||
           (canvasGroup && tweens.IsTweening(canvasGroup->id()));
}

void UIChildBase::Open(Callback callback) {
    StopAnimations();
    uint64_t mine = ++serial_;
    rectTransform->SetActive(true);
    platform::Element& rect = *rectTransform;
    auto done = [this, mine, callback = std::move(callback)] {
        if (mine == serial_ && callback) callback();
    };
    switch (effectType) {
        case EffectType::Alpha:
            tw::Fade(*canvasGroup, 1.0f, animationDuration).SetUpdate(true).OnComplete(std::move(done));
            break;
        case EffectType::Popup:
            canvasGroup->alpha = 1;
            rect.localScale = {0, 0, 0};
            tw::Scale(rect, {1, 1, 1}, animationDuration)
                .SetEase(animationType)
                .SetUpdate(true)
                .OnComplete(std::move(done));
            break;
        case EffectType::Horizontal: {
            canvasGroup->alpha = 1;
            auto p = rect.localPosition();
            rect.SetLocalPosition({2 * width, p.y, p.z});
            tw::LocalMoveX(rect, 0.0f, animationDuration)
                .SetEase(animationType)
                .SetUpdate(true)
                .OnComplete(std::move(done));
            break;
        }
    }
}

void UIChildBase::Close(Callback callback) {
    StopAnimations();
    uint64_t mine = ++serial_;
    platform::Element& rect = *rectTransform;
    platform::CanvasGroup* group = canvasGroup;
    // The end step: the callback first; when it did not open or close the
    // screen again, the closing finishes.
    auto finish = [this, mine, callback = std::move(callback)](bool clearAlphaFirst) {
        if (mine != serial_) return;
        if (clearAlphaFirst) canvasGroup->alpha = 0;
        if (callback) callback();
        if (mine != serial_) return;
        if (effectType == EffectType::Horizontal) canvasGroup->alpha = 0;
        rectTransform->SetActive(false);
    };
    switch (effectType) {
        case EffectType::Alpha:
            tw::Fade(*group, 0.0f, animationDuration).SetUpdate(true).OnComplete([finish] { finish(false); });
            break;
        case EffectType::Popup:
            tw::Scale(rect, {0, 0, 0}, animationDuration)
                .SetEase(animationType)
                .SetUpdate(true)
                .OnComplete([finish] { finish(true); });
            break;
        case EffectType::Horizontal: {
            group->alpha = 1;
            auto p = rect.localPosition();
            rect.SetLocalPosition({0, p.y, p.z});
            tw::LocalMoveX(rect, 1.3f * width, animationDuration)
                .SetEase(animationType)
                .SetUpdate(true)
                .OnComplete([finish] { finish(false); });
            break;
        }
    }
}

void UIChildBase::HardClose() {
    StopAnimations();
    ++serial_;
    rectTransform->SetActive(false);
}

}  // namespace PelmoUI
