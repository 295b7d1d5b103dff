#include "online/DynamicLinksService.h"

#include "online/AnalyticsService.h"
#include "online/RemoteConfigService.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace Scripts::Service {

void DynamicLinksService::OnAwake() { kDomainUriPrefix = platform::Settings::Current().String(kDomainSetting); }

void DynamicLinksService::Start() {
    if (!services_) {
        platform::Log::Error("Platform services could not be checked: none on this build");
        return;
    }
    services_->CheckAvailability([self = std::weak_ptr(alive_)](platform::PlatformServicesStatus status) {
        if (auto alive = self.lock()) (*alive)->OnPlatformChecked(status);
    });
}

void DynamicLinksService::OnPlatformChecked(platform::PlatformServicesStatus status) {
    if (checkDone_) return;
    checkDone_ = true;
    dependencyStatus = status;
    if (status != platform::PlatformServicesStatus::Available) {
        platform::Log::Error("Could not resolve all platform dependencies: " + platform::ToString(status));
        return;
    }
    InitializeService();
    if (auto* analytics = AnalyticsService::instance) analytics->isServiceInitialized = true;
    if (auto* config = RemoteConfigService::instance) config->InitializeService();
}

void DynamicLinksService::InitializeService() {
    // Subscribes OnDynamicLinkReceived to the platform's link-received event.
    // The desktop link source (a link on the command line or sent to the
    // running instance) comes with the challenge links; until then nothing
    // raises the event.
    receiving_ = true;
}

void DynamicLinksService::OnDynamicLinkReceived(const std::string& url) {
    if (!receiving_) return;
    platform::Log::Info("Received dynamic link " + url);
    _lastLinkUrl = url;
    // Parsing the query and starting the challenge level come with the
    // challenge links.
}

void DynamicLinksService::Update() {
    if (services_) services_->Poll();
}

void DynamicLinksService::OnDestroyed() {
    receiving_ = false;  // unsubscribed from the link-received event
    alive_.reset();
}

}  // namespace Scripts::Service
