#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/AttributionSink.h"
#include "platform/services/BackendAddress.h"
#include "platform/services/DeepLinkService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RemoteConfigProvider.h"
#include "platform/services/SocialSdk.h"

namespace platform {
class Settings;
}

namespace Scripts::Service {

// The platform layers behind the remote configuration, analytics,
// attribution, social SDK, platform check and ads. The scene builder asks for
// them with Make(): the desktop ones built from the settings, unless a test
// installed a factory of fakes.
struct ServiceProviders {
    std::shared_ptr<platform::RemoteConfigProvider> remoteConfig;
    std::shared_ptr<platform::AnalyticsSink> analytics;
    std::shared_ptr<platform::AttributionSink> attribution;
    std::shared_ptr<platform::SocialSdk> social;
    std::shared_ptr<platform::PlatformServices> platformServices;
    std::shared_ptr<platform::DeepLinkService> deepLinks;  // short links and received links
    // The ad network; none means the house ads of the settings.
    std::shared_ptr<platform::AdNetwork> ads;

    // The HTTP layers over libcurl, each with its own transport; the event
    // logs live in `dataDir`.
    static ServiceProviders Desktop(const platform::Settings& settings, const std::filesystem::path& dataDir);
    // The backend address and key of the selected server type ("serverType", "servers").
    static platform::BackendAddress Address(const platform::Settings& settings);

    using Factory = std::function<ServiceProviders()>;
    // An empty factory goes back to Desktop(Settings::Current(), Paths::DataDir()).
    static void SetFactory(Factory factory);
    static ServiceProviders Make();
};

}  // namespace Scripts::Service
