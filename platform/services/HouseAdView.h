#pragma once
#include <functional>
#include <string>

namespace platform {

// The screens of the house-ad network: whoever draws the game's own screens
// draws the ads too. A creative is named by its id; the view knows how each
// looks. The view reports the player's taps back through the callbacks the
// network hands it.
class HouseAdView {
public:
    enum class FullScreen { Interstitial, Rewarded };

    virtual ~HouseAdView() = default;

    virtual void ShowBanner(const std::string& creative) = 0;
    virtual void HideBanner() = 0;

    // Opens a full-screen ad; `onClose` is the close button, `onClick` a tap on the creative.
    virtual void OpenFullScreen(FullScreen kind, const std::string& creative, std::function<void()> onClose,
                                std::function<void()> onClick) = 0;
    // The rewarded ad's countdown (whole seconds left; 0 = the reward is earned).
    virtual void SetSecondsLeft(int seconds) = 0;
    virtual void SetCloseVisible(bool visible) = 0;
    virtual void CloseFullScreen() = 0;
};

}  // namespace platform
