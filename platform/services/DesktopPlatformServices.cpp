#include "platform/services/DesktopPlatformServices.h"

#include "platform/Settings.h"

namespace platform {

DesktopPlatformServices::DesktopPlatformServices(const Settings& settings)
    : available_(settings.Bool(kAvailableSetting, true)) {}

void DesktopPlatformServices::CheckAvailability(std::function<void(PlatformServicesStatus)> done) {
    if (done) waiting_.push_back(std::move(done));
}

void DesktopPlatformServices::Poll() {
    if (waiting_.empty()) return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    const auto status = available_ ? PlatformServicesStatus::Available : PlatformServicesStatus::UnavailableDisabled;
    for (auto& done : waiting) done(status);
}

}  // namespace platform
