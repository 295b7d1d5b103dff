#include "platform/web/BrowserDevice.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform {
namespace {

// The browser's name for the system it runs on ("Android", "Linux x86_64").
EM_JS(char*, wv_platform_name, (), {
    var nav = typeof navigator == "object" ? navigator : {};
    var text = (nav.userAgentData && nav.userAgentData.platform) || nav.platform || "";
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

}  // namespace

std::string BrowserDevice::Model() const { return "Browser"; }

std::string BrowserDevice::OperatingSystem() const {
    char* name = wv_platform_name();
    std::string text(name ? name : "");
    std::free(name);
    return "Web (" + (text.empty() ? std::string("unknown") : text) + ")";
}

NetworkReachability BrowserDevice::Reachability() const {
    const bool online = EM_ASM_INT({ return (typeof navigator != "object" || navigator.onLine !== false) ? 1 : 0; }) != 0;
    return online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

std::shared_ptr<Device> Device::MakeSystemDevice() { return std::make_shared<BrowserDevice>(); }

}  // namespace platform
