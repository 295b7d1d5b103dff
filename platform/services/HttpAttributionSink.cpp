/*
 * Stores attribution tokens as JSON lines in an EventUploader, which sends each in a request of
 * its own with a body rebuilt from the stored line.
 */
#include "platform/services/HttpAttributionSink.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {
namespace {
using Json = nlohmann::json;
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

HttpAttributionSink::HttpAttributionSink(HttpClient& http, BackendAddress address, std::string logFile,
                                         std::string installId, EventUploader::Options options)
    : installId_(std::move(installId)) {
    // Both settings replace the caller's. With one line per batch, lines.at(0) is the whole batch,
    // and a rejected token is dropped at once with no splitting.
    options.path = "/v1/attribution";
    options.maxBatchCount = 1;  // the call takes one token
    const std::string id = installId_;
    uploader_ = std::make_unique<EventUploader>(
        http, std::move(address), std::move(logFile), options,
        [id](const std::vector<std::string>& lines) { return RequestBody(id, lines.at(0)); }, "Attribution");
}

bool HttpAttributionSink::TrackEvent(const std::string& token) {
    if (token.empty()) {
        Log::Error("Attribution: event without a token dropped");
        return false;
    }
    return uploader_->Add(Dump({{"token", token}, {"install_id", installId_}}));
}

std::string HttpAttributionSink::RequestBody(const std::string& installId, const std::string& line) {
    Json parsed = Json::parse(line, nullptr, false);
    // A broken line or a token that is not text still gives a valid body, with an empty token. The
    // install id comes from the sink, not from the line.
    Json token = parsed.is_object() && parsed.contains("token") && parsed["token"].is_string() ? parsed["token"]
                                                                                                 : Json("");
    return Dump({{"install_id", installId}, {"token", token}});
}

}  // namespace platform
