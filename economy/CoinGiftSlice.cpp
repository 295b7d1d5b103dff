#include "economy/CoinGiftSlice.h"

#include "economy/ShopManager.h"
#include "economy/SpinGiftEvent.h"

namespace Scripts::Controller {

void CoinGiftSlice::GiveGift() {
    SpinGiftEvent::Send(Service::Events::Gift::Coins, *this);
    if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(amount);
    DoubleTheGift();
}

}  // namespace Scripts::Controller
