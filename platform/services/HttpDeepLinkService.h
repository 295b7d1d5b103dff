#pragma once
#include <functional>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/DeepLinkService.h"

namespace platform {

// The desktop deep-link service: short links from the game backend
// (POST /v1/links), links received through the LinkInbox (the command line
// and later starts of the game); a short link of the backend is followed to
// its long link before it is delivered. Poll() also polls the HttpClient.
class HttpDeepLinkService : public DeepLinkService {
public:
    HttpDeepLinkService(HttpClient& http, BackendAddress address);
    ~HttpDeepLinkService() override;

    void SetLinkReceivedHandler(std::function<void(const std::string& url)> handler) override;
    void SetLinkFailedHandler(std::function<void(const std::string& url, LinkFailure why)> handler) override;
    void CreateShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) override;
    void Poll() override;

private:
    void Receive(const std::string& url);

    HttpClient& http_;
    BackendAddress address_;
    std::function<void(const std::string&)> handler_;
    std::function<void(const std::string&, LinkFailure)> failed_;
    std::vector<HttpClient::RequestId> requests_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace platform
