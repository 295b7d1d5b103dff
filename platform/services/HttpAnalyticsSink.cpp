/*
 * Turns game events into JSON lines and batches of those lines into request bodies. LogEvent
 * builds a line and hands it to the EventUploader, which keeps it and calls BatchBody when a batch
 * is due. Lines may come from a log left by an earlier run, so BatchBody checks each field again.
 */
#include "platform/services/HttpAnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "platform/Log.h"

namespace platform {
namespace {

// Objects keep their keys in the order written: an event's parameters stay
// in the order the game gave them. The other keys are written in
// alphabetical order, as the stored lines and bodies always had them.
using Json = nlohmann::ordered_json;

// Writes without line breaks, as a log with one event per line needs. Invalid UTF-8 is replaced,
// where the default handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

HttpAnalyticsSink::HttpAnalyticsSink(HttpClient& http, BackendAddress address, std::string logFile,
                                     std::string installId)
    : HttpAnalyticsSink(http, std::move(address), std::move(logFile), std::move(installId), Options{}) {}

HttpAnalyticsSink::HttpAnalyticsSink(HttpClient& http, BackendAddress address, std::string logFile,
                                     std::string installId, Options options)
    : installId_(std::move(installId)), wallClock_(std::move(options.wallClock)) {
    options.upload.path = "/v1/events";
    // A smaller limit from the caller stands: 100 stays 100, while 2000 becomes 500.
    options.upload.maxBatchCount = std::min<std::size_t>(options.upload.maxBatchCount, 500);
    const std::string id = installId_;
    uploader_ = std::make_unique<EventUploader>(
        http, std::move(address), std::move(logFile), options.upload,
        [id](const std::vector<std::string>& lines) { return BatchBody(id, lines); }, "Analytics");
}

bool HttpAnalyticsSink::LogEvent(const std::string& name, const Params& params) {
    if (name.empty()) {
        Log::Error("Analytics: event without a name dropped");
        return false;
    }
    Json jsonParams = Json::object();
    for (const auto& param : params) {
        // Each value keeps its own JSON type.
        std::visit([&](const auto& v) { jsonParams[param.first] = v; }, param.second);
    }
    // Taken when the event is logged, so a late upload still carries the time it happened.
    const int64_t time = wallClock_ ? wallClock_() : static_cast<int64_t>(std::time(nullptr));
    Json line = {{"install_id", installId_}, {"name", name}, {"params", jsonParams}, {"time", time}};
    return uploader_->Add(Dump(line));
}

std::string HttpAnalyticsSink::BatchBody(const std::string& installId, const std::vector<std::string>& lines) {
    Json events = Json::array();
    for (const auto& text : lines) {
        Json line = Json::parse(text, nullptr, false);
        // Parsing without exceptions gives a discarded value for broken text, which is no object
        // and is skipped. Missing or mistyped fields get defaults: {"name":"start"} is sent with
        // empty params and time 0.
        if (!line.is_object()) continue;
        Json event = Json::object();
        auto name = line.find("name");
        event["name"] = name != line.end() && name->is_string() ? *name : Json("");
        auto params = line.find("params");
        event["params"] = params != line.end() && params->is_object() ? *params : Json::object();
        auto time = line.find("time");
        event["time"] = time != line.end() && time->is_number() ? *time : Json(0);
        events.push_back(std::move(event));
    }
    return Dump({{"events", events}, {"install_id", installId}});
}

}  // namespace platform
