#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/EventUploader.h"

namespace platform {

// AnalyticsSink that keeps each event as a JSON line
// {"name","params","time","install_id"} in `logFile` and posts them to
// POST /v1/events in batches of at most 500. Poll() also polls the HttpClient.
class HttpAnalyticsSink : public AnalyticsSink {
public:
    struct Options {
        EventUploader::Options upload;     // `path` is set here
        std::function<int64_t()> wallClock;  // Unix seconds; the system clock when empty
    };

    HttpAnalyticsSink(HttpClient& http, BackendAddress address, std::string logFile, std::string installId);
    HttpAnalyticsSink(HttpClient& http, BackendAddress address, std::string logFile, std::string installId,
                      Options options);

    bool LogEvent(const std::string& name, const Params& params = {}) override;
    void Poll() override { uploader_->Poll(); }
    int64_t SentCount() const override { return uploader_->SentCount(); }
    std::size_t PendingCount() const override { return uploader_->PendingCount(); }

    // The request body for a batch of logged lines (pure; the fuzzer uses it).
    static std::string BatchBody(const std::string& installId, const std::vector<std::string>& lines);

private:
    std::string installId_;
    std::function<int64_t()> wallClock_;
    std::unique_ptr<EventUploader> uploader_;
};

}  // namespace platform
