#include "server/src/Metrics.h"

#include "server/src/RouteName.h"

#include <cstdio>

namespace server {
namespace {
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

void Head(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}
}  // namespace

void Metrics::Observe(const Exchange& e) {
    std::string route = RouteName::Of(e.path);
    std::lock_guard lock(mutex_);
    ++requests_[{route, e.status}];
    Latency& l = latency_[route];
    for (size_t i = 0; i < kLatencyBuckets.size(); ++i)
        if (e.seconds <= kLatencyBuckets[i]) ++l.buckets[i];
    ++l.count;
    l.sum += e.seconds;
}

std::string Metrics::Render(const EventLoopServer& front, const Storage& storage) const {
    std::string out;
    {
        std::lock_guard lock(mutex_);
        Head(out, "wordveil_http_requests_total", "counter", "Answered requests by route and status.");
        for (const auto& [key, n] : requests_)
            out += "wordveil_http_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) +
                   "\"} " + std::to_string(n) + "\n";
        Head(out, "wordveil_http_request_duration_seconds", "histogram",
             "Time from a complete request to its answer, by route.");
        for (const auto& [route, l] : latency_) {
            const std::string label = "wordveil_http_request_duration_seconds_bucket{route=\"" + route + "\",le=\"";
            for (size_t i = 0; i < kLatencyBuckets.size(); ++i)
                out += label + Number(kLatencyBuckets[i]) + "\"} " + std::to_string(l.buckets[i]) + "\n";
            out += label + "+Inf\"} " + std::to_string(l.count) + "\n";
            out += "wordveil_http_request_duration_seconds_sum{route=\"" + route + "\"} " + Number(l.sum) + "\n";
            out += "wordveil_http_request_duration_seconds_count{route=\"" + route + "\"} " +
                   std::to_string(l.count) + "\n";
        }
    }
    Head(out, "wordveil_open_connections", "gauge", "Client connections open now.");
    out += "wordveil_open_connections " + std::to_string(front.OpenConnections()) + "\n";
    Head(out, "wordveil_refused_connections_total", "counter", "Connections closed at once: over the per-address cap.");
    out += "wordveil_refused_connections_total " + std::to_string(front.RefusedConnections()) + "\n";
    Head(out, "wordveil_timed_out_connections_total", "counter",
         "Connections closed for not sending a complete request in time.");
    out += "wordveil_timed_out_connections_total " + std::to_string(front.TimedOutConnections()) + "\n";
    Head(out, "wordveil_access_log_dropped_total", "counter", "Access log lines dropped because the writer lagged.");
    out += "wordveil_access_log_dropped_total " + std::to_string(accessLogDropped_.load()) + "\n";

    StorageStats stats = storage.Stats();
    Head(out, "wordveil_score_commits_total", "counter", "Group commits of score submissions.");
    out += "wordveil_score_commits_total " + std::to_string(stats.commits) + "\n";
    if (!stats.batchSizeCounts.empty()) {
        Head(out, "wordveil_score_batch_size", "histogram", "Score submissions per group commit.");
        for (size_t i = 0; i < stats.batchSizeCounts.size(); ++i)
            out += "wordveil_score_batch_size_bucket{le=\"" + std::to_string(size_t(1) << i) + "\"} " +
                   std::to_string(stats.batchSizeCounts[i]) + "\n";
        out += "wordveil_score_batch_size_bucket{le=\"+Inf\"} " + std::to_string(stats.commits) + "\n";
        out += "wordveil_score_batch_size_sum " + std::to_string(stats.committedSubmissions) + "\n";
        out += "wordveil_score_batch_size_count " + std::to_string(stats.commits) + "\n";
    }
    if (stats.walBytes >= 0) {
        Head(out, "wordveil_sqlite_wal_bytes", "gauge", "Size of the SQLite write-ahead log file.");
        out += "wordveil_sqlite_wal_bytes " + std::to_string(stats.walBytes) + "\n";
    }
    if (stats.idempotencyKeys >= 0) {
        Head(out, "wordveil_idempotency_keys", "gauge", "Idempotency keys in the in-memory table.");
        out += "wordveil_idempotency_keys " + std::to_string(stats.idempotencyKeys) + "\n";
        Head(out, "wordveil_idempotency_key_table_bytes", "gauge", "Bytes the in-memory idempotency-key table takes.");
        out += "wordveil_idempotency_key_table_bytes " + std::to_string(stats.idempotencyKeyBytes) + "\n";
    }
    return out;
}

}  // namespace server
