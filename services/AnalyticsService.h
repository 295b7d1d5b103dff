#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/SingletonBehaviour.h"
#include "platform/services/AnalyticsSink.h"

namespace Scripts::Service {

// Sends the game's analytics events (names from Events). Until the platform
// services are confirmed (DynamicLinksService sets isServiceInitialized)
// events are dropped, not queued. Errors are logged, never handed back.
class AnalyticsService : public platform::SingletonBehaviour<AnalyticsService> {
public:
    bool isServiceInitialized = false;  // never reset once set

    // Set by the scene builder (or a test). Without a sink nothing is sent.
    void UseSink(std::shared_ptr<platform::AnalyticsSink> sink) { sink_ = std::move(sink); }
    platform::AnalyticsSink* sink() const { return sink_.get(); }

    void SendAnalyticsEvent(const std::string& eventname);
    void SendAnalyticsEvent(const std::string& eventname, const platform::AnalyticsSink::Params& params);
    // Ad revenue: logged straight away, whether or not the platform check
    // has completed, with "ad_platform" (a setting), "ad_source",
    // "ad_unit_name", "ad_format", "value" and "currency" ("USD"). Errors are ignored.
    void SendAdImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                          double value);

    // Events handed to the analytics service in this run.
    int64_t eventsSent() const { return eventsSent_; }

    // The mediation platform's name for "ad_platform"; from the settings by default.
    std::string adPlatform;

    void Update() override;

protected:
    void OnAwake() override;

private:
    std::shared_ptr<platform::AnalyticsSink> sink_;
    int64_t eventsSent_ = 0;
};

}  // namespace Scripts::Service
