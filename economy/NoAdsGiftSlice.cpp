#include "economy/NoAdsGiftSlice.h"

#include "core/Languages.h"
#include "economy/NoAdsManager.h"
#include "economy/SpinGiftEvent.h"

namespace Scripts::Controller {

void NoAdsGiftSlice::GiveGift() {
    SpinGiftEvent::Send(Service::Events::Gift::NoAds, *this);
    if (auto* noAds = Manager::NoAdsManager::instance) noAds->AddAbility(amount);
    DoubleTheGift();
}

std::string NoAdsGiftSlice::LabelText() const {
    return std::to_string(amount) + " " + Util::Languages::Text("minute_short");
}

}  // namespace Scripts::Controller
