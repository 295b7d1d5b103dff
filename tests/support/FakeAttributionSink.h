#pragma once
#include <string>
#include <vector>

#include "platform/services/AttributionSink.h"

namespace platform {

// An AttributionSink that keeps the tokens it is given (`refuse` makes
// TrackEvent fail instead).
class FakeAttributionSink : public AttributionSink {
public:
    bool refuse = false;
    std::vector<std::string> tokens;

    bool TrackEvent(const std::string& token) override {
        if (refuse || token.empty()) return false;
        tokens.push_back(token);
        return true;
    }
    void Poll() override {}
    int64_t SentCount() const override { return static_cast<int64_t>(tokens.size()); }
    std::size_t PendingCount() const override { return 0; }
};

}  // namespace platform
