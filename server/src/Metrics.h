#pragma once
#include "server/src/EventLoopServer.h"
#include "server/src/Storage.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

// Counts what the server does and writes it in the Prometheus text format:
// requests by route and status, their latency by route, connections, score
// commits and their batch sizes, the SQLite write-ahead log's size.
class Metrics {
public:
    static constexpr std::array<double, 12> kLatencyBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                               0.05,   0.1,   0.25,   0.5,   1,    2.5};
    // Called on the loop threads: short and lock-light.
    void Observe(const Exchange& exchange);
    void AccessLogDropped() { ++accessLogDropped_; }

    std::string Render(const EventLoopServer& front, const Storage& storage) const;

private:
    struct Latency {
        std::array<uint64_t, kLatencyBuckets.size()> buckets{};
        uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, Latency> latency_;
    std::atomic<uint64_t> accessLogDropped_{0};
};

}  // namespace server
