#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FakeServices.h"
#include "services/AnalyticsService.h"
#include "services/AttributionEventManager.h"
#include "online/DynamicLinksService.h"
#include "online/FacebookService.h"
#include "services/RemoteConfigService.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"

namespace testing_support {

// A scene holding only the online services, wired to `fakes` (or to the
// given providers), with the store installed and log lines captured.
class ServiceScene {
public:
    explicit ServiceScene(std::shared_ptr<FakeServices> fakes = nullptr,
                          std::shared_ptr<platform::PreferenceStore> store = nullptr)
        : store_(store ? store : std::make_shared<platform::MemoryPreferenceStore>()),
          fakes_(fakes ? fakes : std::make_shared<FakeServices>()) {
        Build(fakes_->Providers());
    }
    // With other layers than the fakes (the desktop ones).
    ServiceScene(const Scripts::Service::ServiceProviders& providers, std::shared_ptr<platform::PreferenceStore> store)
        : store_(store ? store : std::make_shared<platform::MemoryPreferenceStore>()) {
        Build(providers);
    }

    ~ServiceScene() {
        scene_.reset();
        platform::Log::SetCapture(previousHook_);
    }

    platform::Scene& scene() { return *scene_; }
    FakeServices& fakes() { return *fakes_; }
    platform::PreferenceStore& store() { return *store_; }
    Scripts::Service::RemoteConfigService& config() { return *Scripts::Service::RemoteConfigService::instance; }
    Scripts::Service::AnalyticsService& analytics() { return *Scripts::Service::AnalyticsService::instance; }
    Scripts::Service::AttributionEventManager& attribution() {
        return *Scripts::Service::AttributionEventManager::instance;
    }
    Scripts::Service::DynamicLinksService& links() { return *Scripts::Service::DynamicLinksService::instance; }

    const std::vector<std::string>& logs() const { return logs_; }
    bool Logged(const std::string& line) const {
        for (const auto& l : logs_)
            if (l == line) return true;
        return false;
    }
    // Index of the first log line equal to `line`, or -1.
    int LogIndex(const std::string& line) const {
        for (std::size_t i = 0; i < logs_.size(); ++i)
            if (logs_[i] == line) return static_cast<int>(i);
        return -1;
    }

private:
    void Build(const Scripts::Service::ServiceProviders& providers) {
        previousHook_ = platform::Log::SetCapture([this](platform::LogLevel, const std::string& l) { logs_.push_back(l); });
        platform::PreferenceStore::SetCurrent(store_);
        scene_ = std::make_unique<platform::Scene>();
        scene_->BeginBuild();
        auto& e = scene_->root().AddChild("Services");
        e.AddComponent<Scripts::Service::RemoteConfigService>().UseProvider(providers.remoteConfig);
        e.AddComponent<Scripts::Service::AnalyticsService>().UseSink(providers.analytics);
        e.AddComponent<Scripts::Service::AttributionEventManager>().UseSink(providers.attribution);
        e.AddComponent<Scripts::Service::FacebookService>().UseSdk(providers.social);
        e.AddComponent<Scripts::Service::DynamicLinksService>().UsePlatformServices(providers.platformServices);
        scene_->EndBuild();
    }

    std::shared_ptr<platform::PreferenceStore> store_;
    std::shared_ptr<FakeServices> fakes_ = std::make_shared<FakeServices>();
    std::unique_ptr<platform::Scene> scene_;
    std::vector<std::string> logs_;
    platform::Log::Hook previousHook_;
};

}  // namespace testing_support
