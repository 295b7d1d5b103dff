#include "platform/web/BrowserDevice.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform {
namespace {

// One of the page's device facts ("model" or "os", see web/pre.js), malloc'ed.
EM_JS(char*, wv_device_fact, (const char* name), {
    var facts = Module.wordveilDeviceFacts ? Module.wordveilDeviceFacts() : {};
    var text = String(facts[UTF8ToString(name)] || "");
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

std::string Fact(const char* name) {
    char* text = wv_device_fact(name);
    std::string out(text ? text : "");
    std::free(text);
    return out;
}

}  // namespace

std::string BrowserDevice::Model() const {
    const std::string model = Fact("model");
    return model.empty() ? "Browser" : model;
}

// The system, and that the game runs in its browser: "Web (Android 14)".
std::string BrowserDevice::OperatingSystem() const {
    const std::string os = Fact("os");
    return "Web (" + (os.empty() ? std::string("unknown") : os) + ")";
}

NetworkReachability BrowserDevice::Reachability() const {
    const bool online = EM_ASM_INT({ return (typeof navigator != "object" || navigator.onLine !== false) ? 1 : 0; }) != 0;
    return online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

// web/pre.js leaves what the last online or offline event said in
// Module.wordveilOnline; it is taken here, once a frame.
void BrowserDevice::Poll() {
    const int told = EM_ASM_INT({
        var online = Module.wordveilOnline;
        Module.wordveilOnline = undefined;
        return online === undefined ? -1 : (online ? 1 : 0);
    });
    if (told >= 0) NotifyReachability(told ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable);
}

std::shared_ptr<Device> Device::MakeSystemDevice() { return std::make_shared<BrowserDevice>(); }

}  // namespace platform
