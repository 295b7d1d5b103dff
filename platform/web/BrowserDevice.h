#pragma once
#include <string>

#include "platform/DesktopDevice.h"

namespace platform {

// Device facts in a browser: the language from the browser (emscripten sets
// LANG from navigator.languages), the identifier in the data folder as on
// the desktop (that folder lives in the browser's storage), the model and
// system as the browser names them, reachability from navigator.onLine and
// its changes from the page's online and offline events.
class BrowserDevice : public DesktopDevice {
public:
    using DesktopDevice::DesktopDevice;

    std::string Model() const override;
    std::string OperatingSystem() const override;
    NetworkReachability Reachability() const override;
    // Reports what the page's last online or offline event said (on the main loop).
    void Poll() override;
};

}  // namespace platform
