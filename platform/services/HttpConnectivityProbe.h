#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/ConnectivityProbe.h"

namespace platform {

// ConnectivityProbe by GET of the probe address (a setting; the backend's
// /v1/health). Online means exactly a 204 answer: a captive portal's login
// page (200) or redirect does not count. Poll() also polls the HttpClient.
class HttpConnectivityProbe : public ConnectivityProbe {
public:
    HttpConnectivityProbe(HttpClient& http, std::string url, double timeoutSeconds = 5.0);
    ~HttpConnectivityProbe() override;

    void Check(std::function<void(bool online)> done) override;
    void Poll() override;

private:
    HttpClient& http_;
    std::string url_;
    double timeoutSeconds_;
    std::unordered_set<HttpClient::RequestId> inFlight_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace platform
