#include "online/OnlineServices.h"

#include "online/DesktopOnlineServices.h"

namespace Scripts::Service {
namespace {
std::shared_ptr<OnlineServices>& Installed() {
    static std::shared_ptr<OnlineServices> services;
    return services;
}
}  // namespace

std::shared_ptr<OnlineServices> OnlineServices::Current() {
    auto& services = Installed();
    if (!services) services = std::make_shared<DesktopOnlineServices>();
    return services;
}

void OnlineServices::SetCurrent(std::shared_ptr<OnlineServices> services) { Installed() = std::move(services); }

}  // namespace Scripts::Service
