#pragma once
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

#include <string>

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
    // A title of its own instead of the level number (the friend modes).
    void SetTitleKey(const std::string& key);
    void HamburgerOpenAndClose();
    void Close(float duration);
    void ChangeTheme();

    void OnEnable() override;
    void Start() override;

private:
    void ShowTitle();
    bool shownOnce_ = false;
    // What the title shows, kept so it follows a change of language.
    std::string titleKey_ = "level_no";
    int levelNumber_ = 0;
};

}  // namespace Scripts::Controller
