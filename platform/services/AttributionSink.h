#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Milestone events by token for the attribution backend.
class AttributionSink {
public:
    virtual ~AttributionSink() = default;

    // Queues one tracked event; false when the token is refused (empty).
    virtual bool TrackEvent(const std::string& token) = 0;
    virtual void Poll() = 0;
    virtual int64_t SentCount() const = 0;
    virtual std::size_t PendingCount() const = 0;
};

}  // namespace platform
