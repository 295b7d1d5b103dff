#pragma once
#include "platform/Behaviour.h"

namespace Scripts::Manager {
class HowToPlayManager;
}

namespace Scripts::Controller {

// The settings popup's how-to-play button.
class SettingsPanel : public platform::Behaviour {
public:
    Manager::HowToPlayManager* howtoPlay = nullptr;
    void OpenHowtoPlayPopup();
};

}  // namespace Scripts::Controller
