#pragma once
#include <memory>

#include "FakeAdNetwork.h"
#include "FakeAnalyticsSink.h"
#include "FakeAttributionSink.h"
#include "FakeDeepLinkService.h"
#include "FakePlatformServices.h"
#include "FakeRemoteConfigProvider.h"
#include "FakeSocialSdk.h"
#include "online/ServiceProviders.h"

namespace testing_support {

// One set of fakes for the game's online services. Install() makes the
// scene builder hand these to the services of the next scenes it builds;
// Uninstall() goes back to the desktop layers.
struct FakeServices : std::enable_shared_from_this<FakeServices> {
    std::shared_ptr<platform::FakeRemoteConfigProvider> remoteConfig = std::make_shared<platform::FakeRemoteConfigProvider>();
    std::shared_ptr<platform::FakeAnalyticsSink> analytics = std::make_shared<platform::FakeAnalyticsSink>();
    std::shared_ptr<platform::FakeAttributionSink> attribution = std::make_shared<platform::FakeAttributionSink>();
    std::shared_ptr<platform::FakeSocialSdk> social = std::make_shared<platform::FakeSocialSdk>();
    std::shared_ptr<platform::FakePlatformServices> platformServices = std::make_shared<platform::FakePlatformServices>();
    std::shared_ptr<platform::FakeDeepLinkService> deepLinks = std::make_shared<platform::FakeDeepLinkService>();
    // Null: the house ads of the settings, drawn by the game's ad screens.
    std::shared_ptr<platform::FakeAdNetwork> ads = std::make_shared<platform::FakeAdNetwork>();

    Scripts::Service::ServiceProviders Providers() const {
        return {remoteConfig, analytics, attribution, social, platformServices, deepLinks, ads};
    }
    void Install() {
        std::weak_ptr<FakeServices> self = shared_from_this();
        Scripts::Service::ServiceProviders::SetFactory([self] {
            if (auto fakes = self.lock()) return fakes->Providers();
            return FakeServices().Providers();
        });
    }
    static void Uninstall() { Scripts::Service::ServiceProviders::SetFactory({}); }
};

}  // namespace testing_support
