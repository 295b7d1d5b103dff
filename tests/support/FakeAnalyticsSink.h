#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"

namespace platform {

// An AnalyticsSink that keeps the events it is given; each counts as sent
// at once (`refuse` makes LogEvent fail instead).
class FakeAnalyticsSink : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        Params params;
    };

    bool refuse = false;
    std::vector<Event> events;

    bool LogEvent(const std::string& name, const Params& params = {}) override {
        if (refuse || name.empty()) return false;
        events.push_back({name, params});
        return true;
    }
    void Poll() override {}
    int64_t SentCount() const override { return static_cast<int64_t>(events.size()); }
    std::size_t PendingCount() const override { return 0; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
};

}  // namespace platform
