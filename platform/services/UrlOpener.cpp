#include "platform/services/UrlOpener.h"

namespace platform {

namespace {
std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener;
    return opener;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    if (!Installed()) Installed() = MakeSystemOpener();
    return *Installed();
}

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) { Installed() = std::move(opener); }

}  // namespace platform
