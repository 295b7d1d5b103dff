#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/net/CurlHttpClient.h"

namespace testing_support {

// Passes requests to libcurl and notes "METHOD /path?query" of each, and
// the auth tokens the server's refresh answers handed out.
class RecordingHttpClient : public platform::HttpClient {
public:
    std::vector<std::string> requests;
    std::vector<std::string> refreshedTokens;

    RequestId Send(const platform::HttpRequest& request, Callback callback) override {
        const auto start = request.url.find('/', request.url.find("://") + 3);
        const std::string path = start == std::string::npos ? "/" : request.url.substr(start);
        requests.push_back(request.method + " " + path);
        if (path != "/v1/auth/refresh") return http_.Send(request, std::move(callback));
        return http_.Send(request, [this, callback](const platform::HttpResponse& response) {
            const auto body = nlohmann::json::parse(response.body, nullptr, false);
            if (body.is_object() && body.contains("token")) refreshedTokens.push_back(body["token"].get<std::string>());
            callback(response);
        });
    }
    bool Cancel(RequestId id) override { return http_.Cancel(id); }
    void Poll() override { http_.Poll(); }
    std::size_t PendingCount() const override { return http_.PendingCount(); }

private:
    platform::CurlHttpClient http_;
};

}  // namespace testing_support
