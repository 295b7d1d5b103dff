/*
 * Reports the ads, the no-ads time and the spin wheel as JSON, read from the live managers and the
 * current scene. Add is the entry point and sets its own keys on the caller's object, leaving
 * others alone. A missing ads manager or wheel gives an empty object, and a missing no-ads manager
 * reads as inactive.
 */
#include "shell/economy/EconomyState.h"

#include "economy/AdsManager.h"
#include "economy/BoosterGiftSlice.h"
#include "economy/CoinGiftSlice.h"
#include "economy/NoAdsGiftSlice.h"
#include "economy/NoAdsManager.h"
#include "economy/SpinWheelMechanics.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/services/HouseAdNetwork.h"

namespace Scripts::Shell {

using nlohmann::json;

namespace {
std::string GiftOf(const Controller::SliceGift& slice) {
    if (dynamic_cast<const Controller::CoinGiftSlice*>(&slice)) return "coins";
    if (dynamic_cast<const Controller::NoAdsGiftSlice*>(&slice)) return "noAds";
    if (dynamic_cast<const Controller::BulbBoosterGiftSlice*>(&slice)) return "bulb";
    if (dynamic_cast<const Controller::EraserBoosterGiftSlice*>(&slice)) return "eraser";
    if (dynamic_cast<const Controller::BrushBoosterGiftSlice*>(&slice)) return "brush";
    return "unknown";
}

json SliceJson(const Controller::SliceGift& slice, int index) {
    return {{"index", index}, {"gift", GiftOf(slice)}, {"amount", slice.amount}, {"multiplier", slice.Multiplier()}};
}

json AdsJson() {
    auto* ads = Manager::AdsManager::instance;
    if (!ads) return json::object();
    json rewarded{{"loaded", ads->rewardedLoaded()},
                  {"showing", ads->rewardedShowing()},
                  {"retryAttempt", ads->rewardedRetryAttempt}};
    // The countdown is reported only while a house rewarded ad is showing; otherwise the key
    // secondsLeft is absent rather than zero.
    if (auto* house = dynamic_cast<platform::HouseAdNetwork*>(ads->network()); house && house->showingRewarded())
        rewarded["secondsLeft"] = house->rewardedSecondsLeft();
    // A banner counts as shown only if it is loaded too, so bannerShown() alone does not make the
    // value true.
    return {{"banner", {{"loaded", ads->bannerLoaded()}, {"shown", ads->bannerLoaded() && ads->bannerShown()}}},
            {"interstitial",
             {{"loaded", ads->interstitialLoaded()},
              {"showing", ads->interstitialShowing()},
              {"retryAttempt", ads->interstitialRetryAttempt}}},
            {"rewarded", rewarded}};
}

json SpinJson(platform::Scene& scene) {
    auto* wheel = scene.FindFirst<Controller::SpinWheelMechanics>();
    if (!wheel) return json::object();
    json slices = json::array();
    int stopped = -1;
    for (size_t i = 0; i < wheel->slices.size(); ++i) {
        slices.push_back(SliceJson(*wheel->slices[i], static_cast<int>(i)));
        // Slices are compared by pointer, and -1 remains when none matches. If slices[2] is the
        // stopped one, its entry with index 2 is repeated under "stopped"; without a match that
        // key is null.
        if (wheel->slices[i] == wheel->stoppedSlice()) stopped = static_cast<int>(i);
    }
    json spin{{"count", wheel->SpinCount()},
              {"nextFree", !wheel->NextSpinNeedsVideo()},
              {"turning", wheel->spin},
              {"resetting", wheel->resetFlag},
              {"slices", slices}};
    spin["stopped"] = stopped >= 0 ? SliceJson(*wheel->slices[static_cast<size_t>(stopped)], stopped) : json(nullptr);
    return spin;
}
}  // namespace

void EconomyState::Add(json& state) {
    state["ads"] = AdsJson();
    auto* noAds = Manager::NoAdsManager::instance;
    state["noAds"] = {{"active", noAds && noAds->IsAbilityActive()},
                      {"text", noAds && noAds->IsAbilityActive() ? noAds->MinuteText() : std::string()}};
    // Without a current scene the key is not written, so a value already in state would remain.
    // With a scene but no wheel it becomes an empty object.
    if (auto* scene = platform::Scene::Current()) state["spin"] = SpinJson(*scene);
}

}  // namespace Scripts::Shell
