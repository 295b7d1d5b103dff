#pragma once
#include <memory>

#include "FakeConnectivityProbe.h"
#include "FakeGameBackendClient.h"
#include "FakeHttpClient.h"
#include "online/OnlineServices.h"

namespace testing_support {

// Connectivity and game backend for test scenes: an offline probe and fake
// clients, so no test ever talks to a server a developer may be running.
class FakeOnlineServices : public Scripts::Service::OnlineServices {
public:
    std::shared_ptr<platform::FakeConnectivityProbe> probe = [] {
        auto p = std::make_shared<platform::FakeConnectivityProbe>();
        p->online = false;
        return p;
    }();
    std::shared_ptr<platform::ConnectivityProbe> MakeProbe(const std::string&) override { return probe; }
    std::unique_ptr<platform::GameBackendClient> MakeClient(const platform::BackendAddress&) override {
        return std::make_unique<platform::FakeGameBackendClient>();
    }
    // Plain GETs: unreachable unless a test sets a handler.
    std::shared_ptr<platform::FakeHttpClient> http = std::make_shared<platform::FakeHttpClient>();
    std::shared_ptr<platform::HttpClient> Http() override { return http; }
};

}  // namespace testing_support
