#include "platform/services/Announcer.h"

#include "platform/services/DesktopAnnouncer.h"

namespace platform {

namespace {
constexpr size_t kKept = 50;

std::shared_ptr<Announcer>& Installed() {
    static std::shared_ptr<Announcer> announcer;
    return announcer;
}
}  // namespace

void Announcer::Announce(const std::string& sentence) {
    if (sentence.empty()) return;
    if (announced_.size() == kKept) announced_.erase(announced_.begin());
    announced_.push_back(sentence);
    Speak(sentence);
}

Announcer& Announcer::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopAnnouncer>();
    return *Installed();
}

void Announcer::SetCurrent(std::shared_ptr<Announcer> announcer) { Installed() = std::move(announcer); }

}  // namespace platform
