#include "platform/services/UrlOpener.h"

#include "platform/services/DesktopUrlOpener.h"

namespace platform {

namespace {
std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener;
    return opener;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopUrlOpener>();
    return *Installed();
}

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) { Installed() = std::move(opener); }

}  // namespace platform
