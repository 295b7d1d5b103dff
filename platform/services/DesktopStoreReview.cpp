#include "platform/services/DesktopStoreReview.h"

#include "platform/Log.h"
#include "platform/services/UrlOpener.h"

namespace platform {

DesktopStoreReview::DesktopStoreReview(std::string storePage) : storePage_(std::move(storePage)) {}

void DesktopStoreReview::RequestReviewFlow(Done done) {
    if (done) done(storePage_.empty() ? kNoStorePage : 0);
}

void DesktopStoreReview::LaunchReviewFlow(Done done) {
    const bool opened = OpenStorePage();
    if (done) done(opened ? 0 : (storePage_.empty() ? kNoStorePage : kOpenFailed));
}

bool DesktopStoreReview::OpenStorePage() {
    if (storePage_.empty()) {
        Log::Warning("store review: no store page set (\"store.page\")");
        return false;
    }
    return UrlOpener::Current().Open(storePage_);
}

}  // namespace platform
