#pragma once
#include <string>

#include "online/FriendBanner.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// The banner that announces a challenge level: it drops in, two swords
// cross over it, it shakes, the swords and masks pull away, and it leaves
// upwards. It names the challenge's language.
class ChallengeFrinedAnimaton : public platform::SingletonBehaviour<ChallengeFrinedAnimaton, FriendBanner> {
public:
    static constexpr float swordHidePositionX = 1160;
    static constexpr float PanelShowPositionY = -820;
    static constexpr float PanelHidePositionY = 400;
    static constexpr float animTime1 = 0.5f;
    static constexpr float animTime2 = 0.35f;

    platform::Element* swordLeft = nullptr;
    platform::Element* swordRight = nullptr;
    platform::Element* MaskLeft = nullptr;
    platform::Element* MaskRight = nullptr;
    platform::Text* languageLabelText = nullptr;

    void Init();
    void Hide();
    platform::Routine AnimateCoroutine(std::string language);
    // Starts AnimateCoroutine (a running one starts over).
    void Play(const std::string& language);
};

}  // namespace Scripts::Controller
