#pragma once
#include <memory>
#include <string>

#include "platform/services/BackendAddress.h"
#include "platform/services/ConnectivityProbe.h"
#include "platform/services/GameBackendClient.h"

namespace platform {
class HttpClient;
}

namespace Scripts::Service {

// Makes the connectivity probe and the game-backend clients of the game
// scene. The desktop implementation speaks HTTP; tests install their own.
class OnlineServices {
public:
    virtual ~OnlineServices() = default;

    virtual std::shared_ptr<platform::ConnectivityProbe> MakeProbe(const std::string& url) = 0;
    virtual std::unique_ptr<platform::GameBackendClient> MakeClient(const platform::BackendAddress& address) = 0;
    // The HTTP client for the plain GETs of the game (the consent check's
    // geolocation); none where the services have no network.
    virtual std::shared_ptr<platform::HttpClient> Http() { return nullptr; }

    // The services the scene builder uses: DesktopOnlineServices until others
    // are installed (an empty pointer goes back to the desktop ones).
    static std::shared_ptr<OnlineServices> Current();
    static void SetCurrent(std::shared_ptr<OnlineServices> services);
};

}  // namespace Scripts::Service
