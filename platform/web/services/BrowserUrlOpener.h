#pragma once
#include <string>

#include "platform/services/UrlOpener.h"

namespace platform {

// Opens addresses in the browser: a web page in a new tab, a mail or
// messaging link through the browser's own handler (window.open).
class BrowserUrlOpener : public UrlOpener {
public:
    // Refuses (with a warning) an empty address and one whose scheme is not
    // http, https or mailto: a script address would run in the game's page.
    bool Open(const std::string& address) override;
};

}  // namespace platform
