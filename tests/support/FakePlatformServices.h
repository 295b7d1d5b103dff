#pragma once
#include <functional>
#include <vector>

#include "platform/services/PlatformServices.h"

namespace platform {

// PlatformServices that answers `status` when the test says so: on the next
// Poll() if `answerOnPoll`, else only from Answer().
class FakePlatformServices : public PlatformServices {
public:
    PlatformServicesStatus status = PlatformServicesStatus::Available;
    bool answerOnPoll = true;
    int checks = 0;

    void CheckAvailability(std::function<void(PlatformServicesStatus)> done) override {
        ++checks;
        if (done) waiting_.push_back(std::move(done));
    }
    void Poll() override {
        if (answerOnPoll) Answer();
    }
    // Delivers the answer to every waiting check.
    void Answer() {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) done(status);
    }
    bool Waiting() const { return !waiting_.empty(); }

private:
    std::vector<std::function<void(PlatformServicesStatus)>> waiting_;
};

}  // namespace platform
