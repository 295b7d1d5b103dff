#include "online/DesktopOnlineServices.h"

#include "platform/net/CurlHttpClient.h"
#include "platform/services/HttpConnectivityProbe.h"
#include "platform/services/HttpGameBackendClient.h"

namespace Scripts::Service {
namespace {

// Base classes are destroyed in reverse order, so the HTTP client held here
// outlives the probe or client that cancels its requests on destruction.
struct HttpOwner {
    std::shared_ptr<platform::HttpClient> http;
};

class OwningProbe : private HttpOwner, public platform::HttpConnectivityProbe {
public:
    OwningProbe(std::shared_ptr<platform::HttpClient> client, std::string url)
        : HttpOwner{std::move(client)}, HttpConnectivityProbe(*http, std::move(url)) {}
};

class OwningBackendClient : private HttpOwner, public platform::HttpGameBackendClient {
public:
    OwningBackendClient(std::shared_ptr<platform::HttpClient> client, platform::BackendAddress address)
        : HttpOwner{std::move(client)}, HttpGameBackendClient(*http, std::move(address)) {}
};

}  // namespace

DesktopOnlineServices::DesktopOnlineServices() : DesktopOnlineServices(std::make_shared<platform::CurlHttpClient>()) {}

DesktopOnlineServices::DesktopOnlineServices(std::shared_ptr<platform::HttpClient> http) : http_(std::move(http)) {}

std::shared_ptr<platform::ConnectivityProbe> DesktopOnlineServices::MakeProbe(const std::string& url) {
    return std::make_shared<OwningProbe>(http_, url);
}

std::unique_ptr<platform::GameBackendClient> DesktopOnlineServices::MakeClient(
    const platform::BackendAddress& address) {
    return std::make_unique<OwningBackendClient>(http_, address);
}

}  // namespace Scripts::Service
