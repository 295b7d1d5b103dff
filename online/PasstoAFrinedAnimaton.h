#pragma once
#include "online/FriendBanner.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

// The banner that announces a pass-to-a-friend level: it drops in, a phone
// slides across it and back while the mask wipes away, and it leaves upwards.
class PasstoAFrinedAnimaton : public platform::SingletonBehaviour<PasstoAFrinedAnimaton, FriendBanner> {
public:
    static constexpr float phoneHidePositionX = 1080;
    static constexpr float PanelShowPositionY = -820;
    static constexpr float PanelHidePositionY = 400;
    static constexpr float animTime1 = 0.75f;
    static constexpr float animTime2 = 0.35f;

    platform::Element* Phone = nullptr;
    platform::Element* Mask = nullptr;

    void Init();
    void Hide();
    platform::Routine AnimateCoroutine();
    void Play();
};

}  // namespace Scripts::Controller
