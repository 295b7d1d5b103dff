#pragma once
#include <map>

#include "platform/services/ShareSheet.h"

namespace platform {

// The share sheet in a browser: the browser's own share (navigator.share,
// with the picture as a file where the browser takes files), else the text
// and link copied to the clipboard, which the page says (target
// "Clipboard"). Its answer arrives later, from the page (web/pre.js).
class BrowserShareSheet : public ShareSheet {
public:
    static constexpr const char* kBrowser = "Browser";
    static constexpr const char* kClipboard = "Clipboard";

    // The page's answer to share `id`: 1 shared, 0 cancelled, 2 failed.
    static void Answer(int id, int result, const char* target);

protected:
    void Show(const ShareContent& content, ShareCallback done) override;

private:
    static std::map<int, ShareCallback>& Waiting();
};

}  // namespace platform
