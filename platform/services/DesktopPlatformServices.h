#pragma once
#include <functional>
#include <vector>

#include "platform/services/PlatformServices.h"

namespace platform {

class Settings;

// The desktop's platform services are this program's own HTTP layers, so
// they are available unless the deployment switches them off with the
// setting "platformServices.available" (default true). The answer arrives
// on the next Poll().
class DesktopPlatformServices : public PlatformServices {
public:
    static constexpr const char* kAvailableSetting = "platformServices.available";

    explicit DesktopPlatformServices(const Settings& settings);
    explicit DesktopPlatformServices(bool available) : available_(available) {}

    void CheckAvailability(std::function<void(PlatformServicesStatus)> done) override;
    void Poll() override;

private:
    bool available_;
    std::vector<std::function<void(PlatformServicesStatus)>> waiting_;
};

}  // namespace platform
