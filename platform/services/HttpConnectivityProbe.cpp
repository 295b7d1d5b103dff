/*
 * Turns one request to the configured address into an online or offline answer; requests still
 * open are held in a set, and an answer needing no request waits in a list for Poll().
 */
#include "platform/services/HttpConnectivityProbe.h"

#include <memory>

#include "platform/Log.h"

namespace platform {

HttpConnectivityProbe::HttpConnectivityProbe(HttpClient& http, std::string url, double timeoutSeconds)
    : http_(http), url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

HttpConnectivityProbe::~HttpConnectivityProbe() {
    // The open callbacks capture this, so they must not outlive the probe.
    for (auto id : inFlight_) http_.Cancel(id);
}

void HttpConnectivityProbe::Check(std::function<void(bool)> done) {
    if (url_.empty()) {
        Log::Error("Connectivity: no probe address set");
        deferred_.push_back([done = std::move(done)] { done(false); });
        return;
    }
    HttpRequest request;
    request.url = url_;
    request.connectTimeoutSeconds = timeoutSeconds_;
    request.totalTimeoutSeconds = timeoutSeconds_;
    // The callback needs its own id, which exists only once Send() returns, hence the shared slot.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = http_.Send(request, [this, id, done = std::move(done)](const HttpResponse& response) {
        inFlight_.erase(*id);
        const bool online = response.error.empty() && response.status == 204;
        if (!online)
            Log::Warning("Connectivity: probe failed (" +
                         (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error) + ")");
        done(online);
    });
    inFlight_.insert(*id);
}

void HttpConnectivityProbe::Poll() {
    http_.Poll();
    // Moved out first, so an answer that calls Check() does not change the list being walked.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& answer : deferred) answer();
}

}  // namespace platform
