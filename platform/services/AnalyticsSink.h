#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Named events with optional text or number parameters, sent to the
// analytics backend in the background of the frame loop.
class AnalyticsSink {
public:
    using Value = std::variant<std::string, int64_t, double>;
    // Named parameters in the order they are given, which is the order they
    // are logged, queued and uploaded in (some events promise an order).
    using Params = std::vector<std::pair<std::string, Value>>;

    virtual ~AnalyticsSink() = default;

    // Records one event; false when it was refused (empty name, too large).
    virtual bool LogEvent(const std::string& name, const Params& params = {}) = 0;
    virtual void Poll() = 0;
    // Events the server has confirmed in this run.
    virtual int64_t SentCount() const = 0;
    // Events recorded and not yet confirmed.
    virtual std::size_t PendingCount() const = 0;
};

}  // namespace platform
