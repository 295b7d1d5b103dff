#include "platform/services/DesktopAnnouncer.h"

namespace platform {

std::shared_ptr<Announcer> Announcer::MakeSystemAnnouncer() { return std::make_shared<DesktopAnnouncer>(); }

}  // namespace platform
