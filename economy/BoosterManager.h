#pragma once
#include <cstdint>
#include <string>

#include "services/RemoteConfigService.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class CanvasGroup;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Booster {

// What the bulb, the eraser and the brush share: a button that appears after
// a number of finished levels, shows a lock until a second number, then a
// free-use badge or a coin price; a one-time tutorial through the spotlight;
// a check at every tap (shake and a banner when the booster cannot act); the
// use itself, charged after its effect; the button disabled while it runs.
class BoosterManager : public platform::Behaviour {
public:
    using Field = Service::RemoteConfigService::Field;

    // The remote numbers of one booster and the keys it keeps.
    struct Settings {
        Field initialFreeCount;
        Field firstAppearIndex;
        Field unlockIndex;
        Field cost;
        // The same numbers built in, for a scene without the remote configuration.
        int32_t defaultFreeCount, defaultFirstAppear, defaultUnlock, defaultCost;
        const char* freeCountKey;  // free uses held (the remote key's own name)
        const char* tutorialKey;   // 1 once the tutorial was offered
        const char* infoKey;       // the tutorial's text
        const char* warnKey;       // the banner when the booster cannot act now
        bool lockTestFirst;        // the brush asks the lock before usability
        bool tutorialOnShow;       // the brush offers its tutorial later, from the level
    };

    static constexpr const char* kReachKey = "booster_reach";
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kBannerSeconds = 1.0f;
    static constexpr float kTutorialDelay = 1.75f;
    static constexpr float kDimmedAlpha = 0.5f;

    int32_t FirstAppearIndex = 0;
    int32_t UnlockIndex = 0;
    int32_t Cost = 0;
    int32_t FreeCount = 0;
    platform::Button* button = nullptr;
    platform::Element* buttonContainer = nullptr;
    platform::Element* Lock = nullptr;
    platform::Element* RedCircle = nullptr;
    platform::CanvasGroup* Icon = nullptr;  // the booster's picture: alpha 1 when usable, 0.5 when not
    platform::Text* FreeCountText = nullptr;
    platform::Text* CostText = nullptr;
    platform::Element* CostContainer = nullptr;
    platform::Vector3 firstPosition{};
    bool isTutorialOpen = false;

    // At level start and after a retry (delay: when the container starts growing).
    void ShowButton(float delay);
    // At level end and at start; a running use is stopped with it.
    virtual void HideButton();
    void OnClickButton();
    void UpdateButtonUIAppearance();
    // Free uses from the spin wheel and the rewarded offers; stored and flushed.
    void AddFreeBooster(int amount);
    void ShowTutorial();
    void ShakeButton();
    // Creates the stored free uses from the remote value on first start and reads them.
    void SetFreeCount();
    // The charge of one use: nothing for the tutorial's, else a free use, else the price.
    void UpdateCredit();

    // The button is shown (it appeared and was not hidden since).
    bool visible() const;
    bool locked() const { return PlayedLevels() < UnlockIndex; }
    // The booster can act on the level now.
    virtual bool IsUsable() const = 0;
    // A use is running (the button is disabled until it is charged).
    bool busy() const { return using_; }

    // The played-word counter (finished levels), 0 when it fails its check.
    static int32_t PlayedLevels();

    void Start() override;

protected:
    explicit BoosterManager(Settings settings) : settings_(settings) {}
    // The booster's own timed use; it charges through Charge() when its effect is done.
    virtual platform::Routine Use() = 0;
    // Stops what a use left on screen (the controller's animation).
    virtual void CancelUse() {}
    // The offer of the tutorial once, in a regular level when the counter
    // equals the unlock index, `delay` seconds later.
    void OfferTutorial(float delay);
    // Charges, redraws and frees the button: the end of every use.
    void Charge();

private:
    void ReadRemoteValues();
    // Writes FreeCount to the store and flushes it.
    void StoreFreeCount();
    // Stops a running use and a pending tutorial.
    void StopUse();
    int32_t RemoteValue(Field field, int32_t fallback) const;
    void SetIconAlpha(float alpha);
    void Warn(const std::string& text);
    void StartUse();
    platform::Routine UseAndRelease();
    platform::Routine TutorialAfter(float delay);

    Settings settings_;
    bool using_ = false;
    bool tutorialPending_ = false;  // offered: from the offer until its use is charged
    bool started_ = false;
    platform::RoutineHandle use_;
    platform::RoutineHandle tutorial_;
};

}  // namespace Scripts::Booster
