#pragma once
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/services/AttributionSink.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/EventUploader.h"

namespace platform {

// AttributionSink that keeps tracked tokens in its own log file and posts
// each to POST /v1/attribution {"install_id","token"}, with the same
// keep-until-204 and retry rules as analytics. Poll() also polls the HttpClient.
class HttpAttributionSink : public AttributionSink {
public:
    HttpAttributionSink(HttpClient& http, BackendAddress address, std::string logFile, std::string installId,
                        EventUploader::Options options = {});

    bool TrackEvent(const std::string& token) override;
    void Poll() override { uploader_->Poll(); }
    int64_t SentCount() const override { return uploader_->SentCount(); }
    std::size_t PendingCount() const override { return uploader_->PendingCount(); }

    static std::string RequestBody(const std::string& installId, const std::string& line);

private:
    std::string installId_;
    std::unique_ptr<EventUploader> uploader_;
};

}  // namespace platform
