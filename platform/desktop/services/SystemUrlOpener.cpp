#include "platform/services/DesktopUrlOpener.h"

namespace platform {

std::shared_ptr<UrlOpener> UrlOpener::MakeSystemOpener() { return std::make_shared<DesktopUrlOpener>(); }

}  // namespace platform
