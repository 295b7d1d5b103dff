#include "economy/CoinTargetWhileShown.h"

#include "economy/ShopManager.h"

namespace Scripts::Controller {

void CoinTargetWhileShown::OnEnable() {
    auto* shop = Manager::ShopManager::instance;
    if (!shop || !target || shop->coinTargetPoint == target) return;
    previous_ = shop->coinTargetPoint;
    shop->coinTargetPoint = target;
}

void CoinTargetWhileShown::OnDisable() {
    auto* shop = Manager::ShopManager::instance;
    if (shop && shop->coinTargetPoint == target && previous_) shop->coinTargetPoint = previous_;
    previous_ = nullptr;
}

}  // namespace Scripts::Controller
