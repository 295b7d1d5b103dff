#include "economy/ShopManager.h"

#include <limits>

#include "services/RemoteConfigService.h"
#include "platform/ElementTweens.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "ui/pelmoui/PelmoPageChild.h"

namespace Scripts::Manager {

using platform::PreferenceStore;
using platform::Vector3;

void ShopManager::Start() {
    if (!initialised_) InitCredit();
}

void ShopManager::InitCredit() {
    initialised_ = true;
    auto& store = PreferenceStore::Current();
    if (!store.HasKey(kCreditKey)) {
        const int32_t initial =
            Service::RemoteConfigService::instance ? Service::RemoteConfigService::instance->initialCredit : 250;
        store.SetInt(kCreditKey, initial < 0 ? 0 : initial);
        store.Save();
    }
    Credit = store.GetInt(kCreditKey, 0);
    if (Credit < 0) {
        // A balance below zero can only come from an edited store.
        platform::Log::Warning("Stored credit was negative; reset to 0");
        Credit = 0;
        SaveCurrentCredit();
    }
    ShowCreditOnCounters();
}

void ShopManager::SaveCurrentCredit() {
    auto& store = PreferenceStore::Current();
    store.SetInt(kCreditKey, Credit);
    store.Save();
}

bool ShopManager::ApplyChange(int32_t amount, int32_t& from) {
    from = Credit;
    const int64_t to = static_cast<int64_t>(from) + amount;
    if (to < 0 || to > std::numeric_limits<int32_t>::max()) return false;
    Credit = static_cast<int32_t>(to);
    SaveCurrentCredit();
    return true;
}

void ShopManager::UpdateCredit(int32_t amount) {
    int32_t from = 0;
    if (!ApplyChange(amount, from)) return;
    AnimateCounters(from, Credit, 0);
}

void ShopManager::UpdateAndAnimateCredit(int32_t amount) {
    int32_t from = 0;
    if (!ApplyChange(amount, from)) return;
    if (parentCanvas && coinTargetPoint && coinTemplate) {
        const platform::Vector2 screen{platform::Scene::kCanvasWidth, platform::Scene::kCanvasHeight};
        Controller::CoinShower::Spawn(*parentCanvas, *coinTargetPoint, coinTemplate, screen,
                                      platform::Random::Shared());
    }
    AnimateCounters(from, Credit, kShowerCountDelay);
}

void ShopManager::ShowCreditOnCounters() {
    const std::string text = std::to_string(Credit);
    for (platform::Text* t : {creditText, mainMenuCreditText, spinWheelCreditText, shopCreditText})
        if (t) t->SetText(text);
}

void ShopManager::AnimateCounters(int32_t from, int32_t to, float startDelay) {
    auto& tweens = scene().tweens();
    auto sequence = tweens.Sequence().SetTarget(id());
    if (creditText) {
        platform::Text* text = creditText;
        sequence.Insert(0, tweens.CountTo(from, to, kCountSeconds, [text](const std::string& s) { text->SetText(s); })
                               .SetTarget(text->element().id()));
        sequence.Insert(kTextPulseAt, platform::tweens::Scale(text->element(), {kPulseScale, kPulseScale, 1}, kPulseSeconds)
                                          .SetLoops(kTextPulseLoops, platform::LoopType::Yoyo)
                                          .SetEase(platform::Ease::OutSine));
    }
    if (coinImage)
        sequence.Insert(0, platform::tweens::Scale(*coinImage, {kPulseScale, kPulseScale, 1}, kPulseSeconds)
                               .SetLoops(kIconPulseLoops, platform::LoopType::Yoyo)
                               .SetEase(platform::Ease::OutSine));
    sequence.InsertCallback(kSettleAt, [this] {
        if (coinImage) coinImage->localScale = Vector3::One();
        if (creditText) creditText->element().localScale = Vector3::One();
        ShowCreditOnCounters();
    });
    if (startDelay > 0) sequence.SetDelay(startDelay);
}

void ShopManager::OpenShopPage(const std::string& whichPage) {
    if (auto* page = PelmoUI::PelmoUIManager::GetPage(kShopPageId))
        if (auto* back = page->element().GetComponent<PelmoUI::BackPageController>()) back->SetBackPageId(whichPage);
    PelmoUI::PelmoUIManager::Open(kShopPageId, PelmoUI::UIType::Page);
}

}  // namespace Scripts::Manager
