#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/JsonLineLog.h"

namespace platform {

// Keeps events (JSON lines) in a log file and posts them to the backend in
// batches, one request at a time, from Poll(). A batch leaves the log only
// after the server answers 204. Other failures are retried after a growing
// pause; a batch the server rejects as invalid (400, 413, 422) is split until
// the event at fault is found, and that one event is dropped.
class EventUploader {
public:
    struct Options {
        std::string path;                // e.g. "/v1/events"
        std::size_t maxBatchCount = 500;
        std::size_t maxBatchBytes = 60 * 1024;  // the server refuses bodies over 64 KiB
        std::size_t maxPending = 10000;         // the oldest go first beyond this
        double flushDelaySeconds = 10.0;        // gather events this long before a send
        double firstRetrySeconds = 5.0;
        double maxRetrySeconds = 600.0;
        double connectTimeoutSeconds = 10.0;
        double totalTimeoutSeconds = 30.0;
        std::function<double()> clock;  // monotonic seconds; steady_clock when empty
    };
    // Makes a request body from the lines of one batch.
    using BodyBuilder = std::function<std::string(const std::vector<std::string>& lines)>;

    EventUploader(HttpClient& http, BackendAddress address, std::string logFile, Options options,
                  BodyBuilder buildBody, std::string name);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Queues one line (a JSON object); false when it cannot ever be sent.
    bool Add(std::string line);
    void Poll();

    int64_t SentCount() const { return sent_; }
    int64_t DroppedCount() const { return dropped_; }
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Entry {
        uint64_t seq;
        std::string line;
    };

    double Now() const;
    void Send();
    void OnAnswer(const HttpResponse& response, uint64_t lastSeq, std::size_t count);
    void RemoveThrough(uint64_t lastSeq);
    void RetryLater(const std::string& why);
    void SaveLog();

    HttpClient& http_;
    BackendAddress address_;
    JsonLineLog log_;
    Options options_;
    BodyBuilder buildBody_;
    std::string name_;

    std::deque<Entry> pending_;
    uint64_t nextSeq_ = 1;
    HttpClient::RequestId request_ = 0;
    std::size_t batchLimit_;
    double nextSendAt_ = 0;
    double retryDelay_ = 0;  // 0 while not backing off
    bool logDirty_ = false;
    int64_t sent_ = 0;
    int64_t dropped_ = 0;
};

}  // namespace platform
