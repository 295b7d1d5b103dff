#include "economy/ShopPanel.h"

#include "economy/AdsManager.h"
#include "economy/RewardedPopup.h"
#include "economy/ShopManager.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
bool VideoReady() {
    auto* ads = Manager::AdsManager::instance;
    return ads && ads->IsRewardedReady();
}
}  // namespace

void ShopPanel::ShowRewarded() {
    if (rewarded) rewarded->SetActive(VideoReady());
}

void ShopPanel::ShopRewarded() {
    if (!VideoReady()) return;
    auto* config = Service::RemoteConfigService::instance;
    const int cost = config ? config->shopRewardedCoinCost : 25;
    platform::Element* offer = rewarded;
    Manager::AdsManager::instance->ShowRewarded(
        [offer, cost] {
            if (offer) offer->SetActive(false);
            if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(cost);
        },
        Manager::RewardedTypes::none);
}

void ShopPanel::ShowShopCloseRewardedPopup() {
    if (VideoReady()) PelmoUI::PelmoUIManager::Open(RewardedPopup::kPopupId, PelmoUI::UIType::Popup);
}

}  // namespace Scripts::Controller
