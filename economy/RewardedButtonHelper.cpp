#include "economy/RewardedButtonHelper.h"

#include "economy/AdsManager.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Scripts::Controller {

void RewardedButtonHelper::SetReady(bool ready) {
    if (button) button->interactable = ready;
    if (buttonImage) buttonImage->color = ready ? platform::Color::White() : InactiveColor();
}

void RewardedButtonHelper::Active() {
    leaving_ = false;
    auto& e = element();
    scene().tweens().Kill(e.id());
    e.SetActive(true);
    platform::tweens::Scale(e, platform::Vector3::One(), kGrowSeconds);
    SetReady(true);
    _nextTime = static_cast<float>(scene().time().time()) + _offset;
}

void RewardedButtonHelper::InActive(float scaleTime) {
    leaving_ = true;
    SetReady(false);
    auto& e = element();
    scene().tweens().Kill(e.id());
    platform::Element* self = &e;
    platform::tweens::Scale(e, {0, 0, 0}, scaleTime).OnComplete([self] { self->SetActive(false); });
}

void RewardedButtonHelper::Update() {
    const float now = static_cast<float>(scene().time().time());
    if (now < _nextTime) return;
    _nextTime = now + _offset;
    if (leaving_) return;
    auto* ads = Manager::AdsManager::instance;
    SetReady(ads && ads->IsRewardedReady());
}

}  // namespace Scripts::Controller
