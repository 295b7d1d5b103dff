#include "economy/RewardedPopup.h"

#include "economy/AdsManager.h"
#include "economy/ShopManager.h"
#include "services/RemoteConfigService.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

namespace {
int ShopCost() {
    auto* config = Service::RemoteConfigService::instance;
    return config ? config->shopRewardedCoinCost : 25;
}
}  // namespace

void RewardedPopup::ShowRewarded() {
    auto* ads = Manager::AdsManager::instance;
    if (!ads || !ads->IsRewardedReady()) return;
    const int cost = ShopCost();
    ads->ShowRewarded(
        [cost] {
            if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(cost);
        },
        Manager::RewardedTypes::none);
    if (auto* popup = PelmoUI::PelmoUIManager::GetPopup(kPopupId))
        if (popup->element().activeSelf()) popup->Close();
}

}  // namespace Scripts::Controller
