#include "services/GameDataController.h"

#include <exception>
#include <string>

#include "services/AnalyticsService.h"
#include "services/AttributionEventManager.h"
#include "services/Events.h"
#include "pelmolibs/PreferenceStoreExtensions.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace Scripts::Controller {

using Pelmo::PelmoLibs::PreferenceStoreExtensions;
using Pelmo::PelmoLibs::SafeInt;
using Service::AttributionEventManager;

void GameDataController::Start() {
    if (!initialised_) InitPlayedWord();
}

void GameDataController::InitPlayedWord() {
    initialised_ = true;
    auto& store = platform::PreferenceStore::Current();
    if (!store.HasKey(PreferenceStoreExtensions::EncodedKey(kPlayedGameCountKey))) {
        const int32_t old = store.HasKey(kOldPlayedWordKey) ? store.GetInt(kOldPlayedWordKey, 0) : 0;
        playedGameCount = old < 0 ? 0 : old;
        PreferenceStoreExtensions::SetToPreferenceStore(store, playedGameCount, kPlayedGameCountKey);
        store.Save();
        return;
    }
    try {
        playedGameCount = PreferenceStoreExtensions::GetFromPreferenceStore(store, kPlayedGameCountKey, SafeInt(0));
    } catch (const std::exception& e) {
        // Text that no longer decodes counts like a value that fails its check.
        platform::Log::Warning(std::string("PlayedGameCount could not be read: ") + e.what());
        playedGameCount = 0;
    }
    if (!playedGameCount.IsValid()) playedGameCount = 0;
}

void GameDataController::IncreasePlayedWord() {
    const int32_t n = playedGameCount.Value() + 1;
    playedGameCount = n;
    auto& store = platform::PreferenceStore::Current();
    PreferenceStoreExtensions::SetToPreferenceStore(store, playedGameCount, kPlayedGameCountKey);
    store.Save();
    if (auto name = Service::Events::PlayedGames(n))
        if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(*name);
    SendAttributionEvent(n);
}

void GameDataController::SendAttributionEvent(int32_t levelNo) {
    auto* manager = AttributionEventManager::instance;
    if (!manager) return;
    const std::string* token = nullptr;
    switch (levelNo) {
        case 20: token = &manager->REACH_LEVEL_20; break;
        case 50: token = &manager->REACH_LEVEL_50; break;
        case 100: token = &manager->REACH_LEVEL_100; break;
        case 250: token = &manager->REACH_LEVEL_250; break;
        case 500: token = &manager->REACH_LEVEL_500; break;
        default: return;
    }
    manager->SendAttributionEvent(*token);
}

void GameDataController::SendAttributionWinGameEvent(int32_t winGame) {
    auto* manager = AttributionEventManager::instance;
    if (!manager) return;
    const std::string* token = nullptr;
    switch (winGame) {
        case 45: token = &manager->win45Level; break;
        case 50: token = &manager->win50Level; break;
        case 100: token = &manager->win100Level; break;
        case 200: token = &manager->win200Level; break;
        case 250: token = &manager->win250Level; break;
        case 500: token = &manager->win500Level; break;
        case 1000: token = &manager->win1000Level; break;
        default: return;
    }
    manager->SendAttributionEvent(*token);
}

}  // namespace Scripts::Controller
