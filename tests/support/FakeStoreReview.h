#pragma once
#include <string>
#include <vector>

#include "platform/services/StoreReview.h"

namespace platform {

// A store review that answers at once with the codes a test sets, and
// records what the game asked of it.
class FakeStoreReview : public StoreReview {
public:
    int requestError = 0;
    int launchError = 0;
    int requests = 0, launches = 0, storePagesOpened = 0;

    void RequestReviewFlow(Done done) override {
        ++requests;
        if (done) done(requestError);
    }
    void LaunchReviewFlow(Done done) override {
        ++launches;
        if (done) done(launchError);
    }
    bool OpenStorePage() override {
        ++storePagesOpened;
        return true;
    }
};

}  // namespace platform
