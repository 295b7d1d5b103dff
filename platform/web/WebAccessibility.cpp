#include "platform/web/WebAccessibility.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/ScreenReaderView.h"

namespace platform {

namespace {
constexpr int kFramesBetweenReads = 6;

EM_JS(void, wv_a11y_name, (const char* text), {
    if (Module.wordveilA11y) Module.wordveilA11y.name(UTF8ToString(text));
});
EM_JS(void, wv_a11y_focus, (const char* text), {
    if (Module.wordveilA11y) Module.wordveilA11y.focus(UTF8ToString(text));
});
EM_JS(void, wv_a11y_groups, (const char* json), {
    if (Module.wordveilA11y) Module.wordveilA11y.groups(JSON.parse(UTF8ToString(json)));
});

std::string GroupsJson(const std::vector<ScreenReaderView::Group>& groups) {
    auto out = nlohmann::json::array();
    for (const auto& g : groups) out.push_back({{"label", g.label}, {"rows", g.rows}});
    // Labels may hold player text: bad UTF-8 is replaced, never thrown.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void WebAccessibility::AfterFrame(Scene& scene) {
    static int frames = 0;
    static ScreenReaderView last;
    static bool first = true;
    if (++frames < kFramesBetweenReads) return;
    frames = 0;
    ScreenReaderView now = ScreenReaderView::Of(scene);
    if (first || now.application != last.application) wv_a11y_name(now.application.c_str());
    if (now.focusId != last.focusId && !now.focus.empty()) wv_a11y_focus(now.focus.c_str());
    if (first || now.groups != last.groups) wv_a11y_groups(GroupsJson(now.groups).c_str());
    first = false;
    last = std::move(now);
}

}  // namespace platform
