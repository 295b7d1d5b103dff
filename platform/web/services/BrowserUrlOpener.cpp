#include "platform/web/services/BrowserUrlOpener.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace platform {
namespace {

EM_JS(int, wv_open_address, (const char* address), {
    try {
        // With "noopener" the browser answers null even when the tab opened.
        window.open(UTF8ToString(address), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});

bool AllowedScheme(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (address.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

bool BrowserUrlOpener::Open(const std::string& address) {
    if (address.empty() || !AllowedScheme(address)) {
        Log::Warning("UrlOpener: refused to open \"" + address + "\"");
        return false;
    }
    return wv_open_address(address.c_str()) != 0;
}

std::shared_ptr<UrlOpener> UrlOpener::MakeSystemOpener() { return std::make_shared<BrowserUrlOpener>(); }

}  // namespace platform
