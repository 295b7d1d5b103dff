#include "services/AnalyticsService.h"

#include "services/Events.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace Scripts::Service {

void AnalyticsService::OnAwake() {
    if (adPlatform.empty()) adPlatform = platform::Settings::Current().String("ads.mediationPlatform");
}

void AnalyticsService::SendAnalyticsEvent(const std::string& eventname) { SendAnalyticsEvent(eventname, {}); }

void AnalyticsService::SendAnalyticsEvent(const std::string& eventname, const platform::AnalyticsSink::Params& params) {
    if (!isServiceInitialized) return;
    if (!sink_) return;
    if (sink_->LogEvent(eventname, params)) {
        ++eventsSent_;
        return;
    }
    platform::Log::Error(eventname + " eventi hata verdi " + "the analytics service refused the event");
}

void AnalyticsService::SendAdImpression(const std::string& adSource, const std::string& adUnitName,
                                        const std::string& adFormat, double value) {
    if (!sink_) return;
    const platform::AnalyticsSink::Params params{
        {"ad_platform", adPlatform}, {"ad_source", adSource}, {"ad_unit_name", adUnitName},
        {"ad_format", adFormat},     {"value", value},        {"currency", std::string("USD")},
    };
    if (sink_->LogEvent(Events::kAdImpression, params)) ++eventsSent_;
}

void AnalyticsService::Update() {
    if (sink_) sink_->Poll();
}

}  // namespace Scripts::Service
