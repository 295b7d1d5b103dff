#include "platform/web/services/BrowserShareSheet.h"

#include <emscripten.h>

#include <string>

#include "platform/services/DesktopShareSheet.h"

namespace platform {

std::map<int, ShareCallback>& BrowserShareSheet::Waiting() {
    static std::map<int, ShareCallback> waiting;
    return waiting;
}

void BrowserShareSheet::Show(const ShareContent& content, ShareCallback done) {
    static int next = 0;
    const int id = ++next;
    Waiting()[id] = std::move(done);
    const std::string copied = DesktopShareSheet::TextWithLink(content);
    EM_ASM(
        {
            Module.wordveilShare($0, {
                title: UTF8ToString($1),
                text: UTF8ToString($2),
                url: UTF8ToString($3),
                file: UTF8ToString($4),
                copied: UTF8ToString($5),
            });
        },
        id, content.subject.c_str(), content.text.c_str(), content.url.c_str(), content.filePath.c_str(),
        copied.c_str());
}

void BrowserShareSheet::Answer(int id, int result, const char* target) {
    auto it = Waiting().find(id);
    if (it == Waiting().end()) return;
    ShareCallback done = std::move(it->second);
    Waiting().erase(it);
    const ShareResult how = result == 1 ? ShareResult::Shared : result == 0 ? ShareResult::Cancelled : ShareResult::Failed;
    if (done) done(how, target ? target : "");
}

std::shared_ptr<ShareSheet> ShareSheet::MakeSystemSheet() { return std::make_shared<BrowserShareSheet>(); }

}  // namespace platform

// The page's answer to a share (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void wordveil_share_done(int id, int result, const char* target) {
    platform::BrowserShareSheet::Answer(id, result, target);
}
