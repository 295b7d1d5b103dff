#include "online/ServiceProviders.h"

#include "online/ServerSettings.h"
#include "platform/Device.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/DesktopPlatformServices.h"
#include "platform/services/DesktopSocialSdk.h"
#include "platform/services/HttpDeepLinkService.h"
#include "platform/services/HttpAnalyticsSink.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/HttpAttributionSink.h"
#include "platform/services/HttpRemoteConfigProvider.h"

namespace Scripts::Service {
namespace {

ServiceProviders::Factory& InstalledFactory() {
    static ServiceProviders::Factory factory;
    return factory;
}

// A layer that talks through its own HTTP client: the client lives as long
// as the layer and is destroyed after it.
template <class Layer, class... Args>
std::shared_ptr<Layer> OverHttp(Args&&... args) {
    auto http = std::make_shared<platform::CurlHttpClient>();
    auto* layer = new Layer(*http, std::forward<Args>(args)...);
    return std::shared_ptr<Layer>(layer, [http](Layer* p) { delete p; });
}

}  // namespace

platform::BackendAddress ServiceProviders::Address(const platform::Settings& settings) {
    // The same server as the game backend client.
    const auto server = ServerSettings::Read(settings, ServerSettings::SelectedType(settings));
    return {server.scheme, server.host, server.port, server.serverKey};
}

ServiceProviders ServiceProviders::Desktop(const platform::Settings& settings, const std::filesystem::path& dataDir) {
    const auto address = Address(settings);
    const std::string installId = platform::Device::Current().DeviceIdentifier();
    ServiceProviders providers;
    providers.remoteConfig = OverHttp<platform::HttpRemoteConfigProvider>(address, nullptr);
    providers.analytics =
        OverHttp<platform::HttpAnalyticsSink>(address, (dataDir / "analytics-events.jsonl").string(), installId);
    providers.attribution =
        OverHttp<platform::HttpAttributionSink>(address, (dataDir / "attribution-events.jsonl").string(), installId);
    providers.social = std::make_shared<platform::DesktopSocialSdk>();
    providers.platformServices = std::make_shared<platform::DesktopPlatformServices>(settings);
    providers.deepLinks = OverHttp<platform::HttpDeepLinkService>(address);
    providers.ads = std::make_shared<platform::HouseAdNetwork>(platform::HouseAdNetwork::OptionsFrom(settings));
    return providers;
}

void ServiceProviders::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

ServiceProviders ServiceProviders::Make() {
    if (const auto& factory = InstalledFactory()) return factory();
    return Desktop(platform::Settings::Current(), platform::Paths::DataDir());
}

}  // namespace Scripts::Service
