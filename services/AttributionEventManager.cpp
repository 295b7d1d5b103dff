#include "services/AttributionEventManager.h"

#include <utility>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

namespace Scripts::Service {

void AttributionEventManager::OnAwake() {
    const std::pair<const char*, std::string AttributionEventManager::*> tokens[] = {
        {"REACH_LEVEL_20", &AttributionEventManager::REACH_LEVEL_20},
        {"REACH_LEVEL_50", &AttributionEventManager::REACH_LEVEL_50},
        {"REACH_LEVEL_100", &AttributionEventManager::REACH_LEVEL_100},
        {"REACH_LEVEL_250", &AttributionEventManager::REACH_LEVEL_250},
        {"REACH_LEVEL_500", &AttributionEventManager::REACH_LEVEL_500},
        {"win45Level", &AttributionEventManager::win45Level},
        {"win50Level", &AttributionEventManager::win50Level},
        {"win100Level", &AttributionEventManager::win100Level},
        {"win200Level", &AttributionEventManager::win200Level},
        {"win250Level", &AttributionEventManager::win250Level},
        {"win500Level", &AttributionEventManager::win500Level},
        {"win1000Level", &AttributionEventManager::win1000Level},
    };
    const auto& settings = platform::Settings::Current();
    for (const auto& [name, field] : tokens)
        this->*field = settings.String(std::string(kTokensSetting) + "." + name);
}

void AttributionEventManager::SendAttributionEvent(const std::string& eventToken) { SendEvent(eventToken); }

void AttributionEventManager::SendEvent(const std::string& eventToken) { StartRoutine(SendRoutine(eventToken)); }

platform::Routine AttributionEventManager::SendRoutine(std::string eventToken) {
    auto& store = platform::PreferenceStore::Current();
    const std::string key = kSentKeyPrefix + eventToken;
    if (store.HasKey(key)) {
        platform::Log::Info("Attribution event " + eventToken + " was already sent");
        co_return;
    }
    if (!sink_ || !sink_->TrackEvent(eventToken)) {
        platform::Log::Error("Attribution event " + eventToken + " could not be sent");
        co_return;
    }
    store.SetInt(key, 1);
    store.Save();  // the marker must survive a crash, or the next launch sends again
    co_await platform::NextFrame();
}

void AttributionEventManager::Update() {
    if (sink_) sink_->Poll();
}

}  // namespace Scripts::Service
