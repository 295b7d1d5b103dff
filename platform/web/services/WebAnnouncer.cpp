#include "platform/web/services/WebAnnouncer.h"

#include <emscripten.h>

namespace platform {

namespace {
EM_JS(void, wv_a11y_announce, (const char* text), {
    if (Module.wordveilA11y) Module.wordveilA11y.announce(UTF8ToString(text));
});
}  // namespace

void WebAnnouncer::Speak(const std::string& sentence) { wv_a11y_announce(sentence.c_str()); }

std::shared_ptr<Announcer> Announcer::MakeSystemAnnouncer() { return std::make_shared<WebAnnouncer>(); }

}  // namespace platform
