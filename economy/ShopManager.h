#pragma once
#include <cstdint>
#include <string>

#include "economy/CoinShower.h"
#include "platform/SingletonBehaviour.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Manager {

// Keeps the coin balance (the credit): stores every change at once, then
// shows it on the coin counters (a counting number and pulsing coin icon,
// and for gains a shower of coins flying to the counter). The balance never
// goes below zero.
class ShopManager : public platform::SingletonBehaviour<ShopManager> {
public:
    static constexpr const char* kCreditKey = "creditKeyForWordveil";
    static constexpr const char* kShopPageId = "Shop";
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr int kIconPulseLoops = 10;
    static constexpr int kTextPulseLoops = 2;
    static constexpr float kTextPulseAt = 1.0f;
    static constexpr float kSettleAt = 1.2f;
    static constexpr float kShowerCountDelay = 1.05f;

    // Laid out by the screens (any may be missing while its page is not built).
    platform::Text* creditText = nullptr;  // the main counter: the one that counts
    platform::Text* mainMenuCreditText = nullptr;
    platform::Text* spinWheelCreditText = nullptr;
    platform::Text* shopCreditText = nullptr;
    platform::Element* parentCanvas = nullptr;     // flying coins are made under it
    platform::Element* coinImage = nullptr;        // the coin icon beside creditText
    platform::Element* coinTargetPoint = nullptr;  // where flying coins land
    Controller::CoinShower::CoinFactory coinTemplate;

    int32_t Credit = 0;

    // At start: creates the stored balance from the remote "InitialCredit"
    // when it is missing, reads it and shows it on every counter.
    void InitCredit();
    // Writes the balance and flushes the store.
    void SaveCurrentCredit();
    // Changes the balance by `amount` (refused when the result would be
    // negative) and counts the main counter to it.
    void UpdateCredit(int32_t amount);
    // The same with a shower of flying coins; the count starts when the
    // first coins land.
    void UpdateAndAnimateCredit(int32_t amount);
    // Opens the shop page; its back button returns to `whichPage`.
    void OpenShopPage(const std::string& whichPage);

    // Shows the balance on all four counters at once.
    void ShowCreditOnCounters();

    void Start() override;

private:
    bool ApplyChange(int32_t amount, int32_t& from);
    void AnimateCounters(int32_t from, int32_t to, float startDelay);
    bool initialised_ = false;
};

}  // namespace Scripts::Manager
