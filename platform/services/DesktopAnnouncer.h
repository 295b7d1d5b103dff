#pragma once
#include "platform/services/Announcer.h"

namespace platform {

// The desktop has no screen-reader bridge: the sentences are only recorded
// (the headless driver's `state` lists them under "announcements").
class DesktopAnnouncer : public Announcer {
protected:
    void Speak(const std::string&) override {}
};

}  // namespace platform
