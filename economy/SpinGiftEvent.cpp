#include "economy/SpinGiftEvent.h"

#include "services/AnalyticsService.h"

namespace Scripts::Controller {

void SpinGiftEvent::Send(Service::Events::Gift gift, const SliceGift& slice) {
    auto name = Service::Events::SpinWheelGift(gift, slice.Multiplier(), slice.amount);
    if (!name) return;
    if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(*name);
}

}  // namespace Scripts::Controller
