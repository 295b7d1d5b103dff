#pragma once
#include <chrono>
#include <string>

#include "economy/WallClock.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {
class NoAdsTimerPanel;
}

namespace Scripts::Manager {

// The timed no-ads period the spin wheel hands out in minutes: while it
// runs, neither the banner nor interstitials show and the timer panel
// counts down. Periods add up; the end is stored under "NoAdsAbility" so a
// restart keeps it.
class NoAdsManager : public platform::SingletonBehaviour<NoAdsManager> {
public:
    static constexpr const char* kNoAdsAbilityKey = "NoAdsAbility";

    Util::WallClock::TimePoint _finishTime{};
    std::string _minuteText;
    bool _isAbilityActive = false;
    bool _isFirstClose = false;
    Controller::NoAdsTimerPanel* adsTimerPanel = nullptr;

    bool IsAbilityActive() const { return _isAbilityActive; }
    const std::string& MinuteText() const { return _minuteText; }

    void AddAbility(int minute);
    static std::string TimeFormat(std::chrono::seconds value);

    void Start() override;
    void Update() override;

private:
    void ShowPanel(bool shown);
    void Refresh();
    bool started_ = false;
};

}  // namespace Scripts::Manager
