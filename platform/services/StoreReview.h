#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The store's in-app review: prepare a review flow, then launch it. Answers
// come on the main loop (from Poll, or at once). An error code of 0 means
// success.
class StoreReview {
public:
    using Done = std::function<void(int errorCode)>;
    virtual ~StoreReview() = default;

    virtual void RequestReviewFlow(Done done) = 0;
    virtual void LaunchReviewFlow(Done done) = 0;
    // Opens the game's page in the store (the fallback when no review flow runs).
    virtual bool OpenStorePage() = 0;
    virtual void Poll() {}

    // The layer the game uses; a DesktopStoreReview from the settings until one is installed.
    static StoreReview& Current();
    static void SetCurrent(std::shared_ptr<StoreReview> review);
};

}  // namespace platform
