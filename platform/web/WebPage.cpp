#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Device.h"
#include "platform/DurableFiles.h"
#include "platform/PreferenceStore.h"
#include "platform/StateReport.h"
#include "platform/services/LinkInbox.h"

namespace platform {

bool WebPage::ContextLost() { return EM_ASM_INT({ return Module.wordveilContextLost ? 1 : 0; }) != 0; }

bool WebPage::TakeContextRestored() {
    return EM_ASM_INT({
        var restored = Module.wordveilContextRestored ? 1 : 0;
        Module.wordveilContextRestored = false;
        return restored;
    }) != 0;
}

void WebPage::FreshCanvas() {
    EM_ASM({
        if (Module.wordveilFreshCanvas) Module.wordveilFreshCanvas();
    });
}

void WebPage::DrawingWith(const char* renderer) {
    EM_ASM({ Module.wordveilRenderer = UTF8ToString($0); }, renderer);
}

void WebPage::FrameDrawn() {
    static bool first = true;
    if (!first) return;
    first = false;
    EM_ASM({
        if (Module.wordveilMarkReady) Module.wordveilMarkReady();
    });
}

int WebPage::TakeBackPresses() {
    return EM_ASM_INT({
        var presses = Module.wordveilBackPresses | 0;
        Module.wordveilBackPresses = 0;
        return presses;
    });
}

void WebPage::Leave() {
    EM_ASM({
        if (Module.wordveilLeave) Module.wordveilLeave();
    });
}

SafeInsets WebPage::SafeAreaInsets() {
    SafeInsets in;
    in.top = EM_ASM_INT({ return (Module.wordveilSafeInsets || [0, 0, 0, 0])[0]; });
    in.right = EM_ASM_INT({ return (Module.wordveilSafeInsets || [0, 0, 0, 0])[1]; });
    in.bottom = EM_ASM_INT({ return (Module.wordveilSafeInsets || [0, 0, 0, 0])[2]; });
    in.left = EM_ASM_INT({ return (Module.wordveilSafeInsets || [0, 0, 0, 0])[3]; });
    return in;
}

}  // namespace platform

// Called by the page (web/pre.js).
extern "C" {

// The page was hidden (1) or shown again (0). A hidden page may be killed
// without another word: the game hears "paused", the store commits and its
// file goes to the browser's storage.
EMSCRIPTEN_KEEPALIVE void wordveil_page_hidden(int hidden) {
    auto& device = platform::Device::Current();
    if (device.IsPaused() != (hidden != 0)) device.NotifyPause(hidden != 0);
    if (hidden) {
        platform::PreferenceStore::Current().Save();
        platform::DurableFiles::Flush();
    }
}

// A challenge link that reached the page while the game runs (its address
// changed): queued for the game's link event, checked there.
EMSCRIPTEN_KEEPALIVE void wordveil_open_link(const char* url) {
    if (url) platform::LinkInbox::Push(url);
}

// The game's state as the headless driver's `state` prints it (malloc'ed; the page frees it).
EMSCRIPTEN_KEEPALIVE char* wordveil_state() {
    const std::string text = platform::StateReport::Read();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
}
