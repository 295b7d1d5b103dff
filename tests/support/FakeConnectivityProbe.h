#pragma once
#include <functional>
#include <vector>

#include "platform/services/ConnectivityProbe.h"

namespace platform {

// A ConnectivityProbe that answers `online` on the next Poll().
class FakeConnectivityProbe : public ConnectivityProbe {
public:
    bool online = true;
    int checks = 0;

    void Check(std::function<void(bool online)> done) override {
        ++checks;
        waiting_.push_back(std::move(done));
    }
    void Poll() override {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) done(online);
    }

private:
    std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace platform
