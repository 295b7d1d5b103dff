#include "economy/NoAdsManager.h"

#include <cstdio>

#include "economy/AdsManager.h"
#include "economy/NoAdsTimerPanel.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace Scripts::Manager {

using std::chrono::seconds;
using Util::WallClock;

std::string NoAdsManager::TimeFormat(seconds value) {
    long long total = value.count() < 0 ? 0 : value.count();
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
    char text[48];
    if (days > 0) std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", days, hours, minutes);
    else if (hours > 0) std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    else if (minutes > 0) std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    else std::snprintf(text, sizeof text, "%02lld", secs);
    return text;
}

void NoAdsManager::ShowPanel(bool shown) {
    if (adsTimerPanel) adsTimerPanel->element().SetActive(shown);
}

void NoAdsManager::Start() {
    started_ = true;
    ShowPanel(false);
    auto& store = platform::PreferenceStore::Current();
    if (!store.HasKey(kNoAdsAbilityKey)) return;
    const std::string stored = store.GetString(kNoAdsAbilityKey, "");
    auto finish = WallClock::ParseLocal(stored);
    if (!finish) return platform::Log::Warning("NoAdsAbility: unreadable stored date '" + stored + "'");
    if (*finish <= WallClock::Now()) return;
    _finishTime = *finish;
    _isAbilityActive = true;
    ShowPanel(true);
    Refresh();
}

void NoAdsManager::AddAbility(int minute) {
    if (minute <= 0) return;
    if (!_isAbilityActive) {
        _isAbilityActive = true;
        _finishTime = WallClock::Now() + std::chrono::minutes(minute);
    } else {
        _finishTime += std::chrono::minutes(minute);
    }
    auto& store = platform::PreferenceStore::Current();
    store.SetString(kNoAdsAbilityKey, WallClock::FormatLocal(_finishTime));
    store.Save();
    ShowPanel(true);
    Refresh();
    if (auto* ads = AdsManager::instance) ads->HideBanner();
}

void NoAdsManager::Refresh() {
    const auto remaining = _finishTime - WallClock::Now();
    _minuteText = TimeFormat(std::chrono::ceil<seconds>(remaining));
    if (adsTimerPanel && adsTimerPanel->timer && adsTimerPanel->timer->text != _minuteText)
        adsTimerPanel->timer->SetText(_minuteText);
    if (remaining <= WallClock::TimePoint::duration::zero()) _isAbilityActive = false;
}

void NoAdsManager::Update() {
    if (_isAbilityActive) {
        _isFirstClose = true;
        Refresh();
        return;
    }
    if (!_isFirstClose) return;
    _isFirstClose = false;
    ShowPanel(false);
    if (auto* ads = AdsManager::instance) {
        // The banner was never set up when the period ran at start.
        if (!ads->bannerCreated()) ads->SetUpBanner();
        ads->ShowBanner();
    }
}

}  // namespace Scripts::Manager
