#pragma once
#include <memory>
#include <string>

#include "online/OnlineServices.h"
#include "platform/net/HttpClient.h"

namespace Scripts::Service {

// OnlineServices over one HTTP client (libcurl unless another is given):
// the probe is an HttpConnectivityProbe, the clients HttpGameBackendClients
// with automatic session renewal. Each keeps the HTTP client alive.
class DesktopOnlineServices : public OnlineServices {
public:
    DesktopOnlineServices();
    explicit DesktopOnlineServices(std::shared_ptr<platform::HttpClient> http);

    std::shared_ptr<platform::ConnectivityProbe> MakeProbe(const std::string& url) override;
    std::unique_ptr<platform::GameBackendClient> MakeClient(const platform::BackendAddress& address) override;
    std::shared_ptr<platform::HttpClient> Http() override { return http_; }

private:
    std::shared_ptr<platform::HttpClient> http_;
};

}  // namespace Scripts::Service
