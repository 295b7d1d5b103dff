#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/SingletonBehaviour.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Button;
class Element;
class Image;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The panel offered after the shop closes: a dialog that drops in over a
// dimmed backdrop and pays "RewardedVideoCost" coins for a video; once
// claimed it offers the same again for as long as videos come.
class RewardedPanelController : public platform::SingletonBehaviour<RewardedPanelController> {
public:
    static constexpr float kOffscreenRise = 2000;
    static constexpr float kBackdropSeconds = 0.2f;
    static constexpr float kMoveSeconds = 0.4f;

    platform::Text* panelInfoText = nullptr;
    platform::Text* panelCoinText = nullptr;
    platform::Text* claimiButtonText = nullptr;
    platform::Element* videoIconImage = nullptr;
    platform::Element* content = nullptr;     // holds the backdrop and the box; hidden while closed
    platform::Image* Panel = nullptr;         // the full-screen backdrop
    platform::Element* InnerPanel = nullptr;  // the dialog box
    platform::Color TransparentFirstColor{0, 0, 0, 0};
    std::vector<platform::Color> _themeImageController;  // the backdrop's colour per theme
    platform::Vector2 firstLocalPosition{};
    platform::Button* claimButton = nullptr;
    platform::Button* closeButton = nullptr;
    platform::Sequence videoIconSequence;

    // Called by the builder once the elements are in place.
    void Create();
    void OpenPanel();
    void ClosePanel();
    void Init();
    void OnClickButton();
    void EnableButton();

    bool isOpen() const { return open_; }
    // The claim button's text of `key`: {0} is the cost and its inline coin.
    std::string ClaimText(const char* key) const;

    void Start() override;

private:
    platform::Routine EnableWhenReady();
    int Cost() const;
    void StartIconAnimation();
    void StopIconAnimation();
    void Show(bool shown);
    platform::RoutineHandle enable_;
    bool open_ = false;
};

}  // namespace Scripts::Controller
