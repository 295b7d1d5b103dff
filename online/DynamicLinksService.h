#pragma once
#include <memory>
#include <string>

#include "platform/SingletonBehaviour.h"
#include "platform/services/PlatformServices.h"

namespace Scripts::Service {

// Challenge deep links. When it is set up it asks the platform whether its
// services are available; only when they are does link reception start,
// do analytics events flow (AnalyticsService) and does the remote
// configuration start (RemoteConfigService). Otherwise all three stay off
// for this run.
class DynamicLinksService : public platform::SingletonBehaviour<DynamicLinksService> {
public:
    static constexpr const char* kDomainSetting = "deepLink.domain";

    std::string _lastLinkUrl;
    platform::PlatformServicesStatus dependencyStatus = platform::PlatformServicesStatus::UnavailableOther;
    std::string kDomainUriPrefix;  // from the settings

    void UsePlatformServices(std::shared_ptr<platform::PlatformServices> services) { services_ = std::move(services); }

    // Link reception on (called once the platform services are confirmed).
    void InitializeService();
    // The handler of the link service's link-received event; only while
    // reception is on.
    void OnDynamicLinkReceived(const std::string& url);
    bool linkReceptionEnabled() const { return receiving_; }
    // True once the platform check has answered.
    bool platformCheckDone() const { return checkDone_; }

    void Start() override;
    void Update() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void OnPlatformChecked(platform::PlatformServicesStatus status);

    std::shared_ptr<platform::PlatformServices> services_;
    bool receiving_ = false;
    bool checkDone_ = false;
    std::shared_ptr<DynamicLinksService*> alive_ = std::make_shared<DynamicLinksService*>(this);
};

}  // namespace Scripts::Service
