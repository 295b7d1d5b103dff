#include "platform/services/StoreReview.h"

#include "platform/Settings.h"
#include "platform/services/DesktopStoreReview.h"

namespace platform {

namespace {
std::shared_ptr<StoreReview>& Installed() {
    static std::shared_ptr<StoreReview> review;
    return review;
}
}  // namespace

StoreReview& StoreReview::Current() {
    auto& review = Installed();
    if (!review) review = std::make_shared<DesktopStoreReview>(Settings::Current().String("store.page"));
    return *review;
}

void StoreReview::SetCurrent(std::shared_ptr<StoreReview> review) { Installed() = std::move(review); }

}  // namespace platform
