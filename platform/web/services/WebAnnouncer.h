#pragma once
#include "platform/services/Announcer.h"

namespace platform {

// Speaks through the page's polite live region (web/a11y.js), which screen
// readers read out without moving their focus.
class WebAnnouncer : public Announcer {
protected:
    void Speak(const std::string& sentence) override;
};

}  // namespace platform
