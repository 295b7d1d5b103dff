#pragma once
#include <string>

#include "platform/services/StoreReview.h"

namespace platform {

// A desktop has no in-app review: the prepared flow is the store's web page,
// which launching opens in the browser (through the system's URL handler).
class DesktopStoreReview : public StoreReview {
public:
    explicit DesktopStoreReview(std::string storePage);

    void RequestReviewFlow(Done done) override;
    void LaunchReviewFlow(Done done) override;
    bool OpenStorePage() override;

    // Error codes of this layer.
    static constexpr int kNoStorePage = 1;
    static constexpr int kOpenFailed = 2;

private:
    std::string storePage_;
};

}  // namespace platform
