#pragma once
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/services/HouseAdView.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Builder {

// The house ads on screen (under "UI/Ads"): the bottom banner, which takes
// its strip of the screen from the pages while shown, and the full-screen
// interstitial and rewarded ad over everything. Each creative promotes one
// of the game's own features.
class HouseAdScreens : public platform::Behaviour, public platform::HouseAdView {
public:
    static constexpr float kBannerHeight = 150;

    // Builds the ad screens as the last child of `canvas`. While the banner
    // shows, `pageLayers` shrink above it, keeping their shape, and
    // `liftedLayers` (stretched over the canvas, e.g. the popups with their
    // full-width dimming) end at its top edge instead.
    static HouseAdScreens& Build(platform::Element& canvas, std::vector<platform::Element*> pageLayers,
                                 std::vector<platform::Element*> liftedLayers = {});

    void ShowBanner(const std::string& creative) override;
    void HideBanner() override;
    void OpenFullScreen(FullScreen kind, const std::string& creative, std::function<void()> onClose,
                        std::function<void()> onClick) override;
    void SetSecondsLeft(int seconds) override;
    void SetCloseVisible(bool visible) override;
    void CloseFullScreen() override;

    // A shown banner and an open full-screen ad follow a change of language at once.
    void Start() override;
    // `layer`, built after the ad screens, makes room for the banner too.
    void MakeRoomFor(platform::Element& layer);

    platform::Element* banner = nullptr;
    platform::Element* interstitial = nullptr;
    platform::Element* rewarded = nullptr;

private:
    struct Creative {
        platform::Text* icon = nullptr;
        platform::Text* title = nullptr;
        platform::Text* body = nullptr;
        platform::Element* card = nullptr;
    };
    static Creative BuildCreative(platform::Element& parent, bool large);
    static void Fill(const Creative& c, const std::string& creative);
    void MakeRoom(bool banner);

    std::vector<platform::Element*> pageLayers_;
    std::vector<platform::Element*> liftedLayers_;
    Creative bannerCreative_, interstitialCreative_, rewardedCreative_;
    std::string bannerShown_;  // the creative on the banner, empty while hidden
    std::string fullScreenShown_;  // the creative of the open full-screen ad
    int secondsLeft_ = -1;         // the rewarded ad's countdown as last shown
    platform::Element* interstitialClose_ = nullptr;
    platform::Element* rewardedClose_ = nullptr;
    platform::Text* countdown_ = nullptr;
    platform::Element* countdownRing_ = nullptr;
    std::function<void()> onClose_, onClick_;
    FullScreen open_ = FullScreen::Interstitial;
    bool fullScreenOpen_ = false;
};

}  // namespace Scripts::Builder
