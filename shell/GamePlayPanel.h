#pragma once
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

// The game page's header: the level title, the drop-down menu and the theme switch.
class GamePlayPanel : public platform::Behaviour {
public:
    platform::Element* hamburgerMenu = nullptr;
    float openYPos = -80;
    float duration = 0.25f;
    platform::Text* guessesWordTitle = nullptr;
    bool _isOpenMenu = false;

    void SetPanel(int guessesCount);
    void HamburgerOpenAndClose();
    void Close(float duration);
    void ChangeTheme();

    void OnEnable() override;

private:
    bool shownOnce_ = false;
};

}  // namespace Scripts::Controller
