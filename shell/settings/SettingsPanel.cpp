#include "shell/settings/SettingsPanel.h"

#include "shell/howtoplay/HowToPlayManager.h"

namespace Scripts::Controller {

void SettingsPanel::OpenHowtoPlayPopup() {
    auto* rules = howtoPlay ? howtoPlay : Manager::HowToPlayManager::instance;
    if (rules) rules->Open(true);
}

}  // namespace Scripts::Controller
