#include "core/GamePlayPanel.h"

#include <string>

#include "core/Languages.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "ui/LocalizationManager.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {
namespace tw = platform::tweens;

void GamePlayPanel::OnEnable() {
    if (shownOnce_ || !hamburgerMenu) return;
    shownOnce_ = true;
    Close(0);
}

void GamePlayPanel::Start() {
    if (auto* l10n = Manager::LocalizationManager::instance) l10n->languageChanged.push_back([this] { ShowTitle(); });
}

void GamePlayPanel::SetPanel(int guessesCount) {
    if (hamburgerMenu) scene().tweens().Kill(hamburgerMenu->id());
    titleKey_ = "level_no";
    levelNumber_ = guessesCount;
    ShowTitle();
    Close(0);
}

void GamePlayPanel::SetTitleKey(const std::string& key) {
    titleKey_ = key;
    levelNumber_ = 0;
    ShowTitle();
}

void GamePlayPanel::ShowTitle() {
    if (!guessesWordTitle) return;
    std::string title = Util::Languages::Text(titleKey_);
    if (levelNumber_ > 0) title += " " + std::to_string(levelNumber_);
    guessesWordTitle->text = title;
}

void GamePlayPanel::HamburgerOpenAndClose() {
    if (!hamburgerMenu) return;
    scene().tweens().Kill(hamburgerMenu->id());
    if (_isOpenMenu) {
        Close(duration);
        return;
    }
    _isOpenMenu = true;
    hamburgerMenu->SetActive(true);
    auto scale = hamburgerMenu->localScale;
    tw::Scale(*hamburgerMenu, {scale.x, 1, scale.z}, duration);
}

void GamePlayPanel::Close(float d) {
    _isOpenMenu = false;
    if (!hamburgerMenu) return;
    auto scale = hamburgerMenu->localScale;
    platform::Element* menu = hamburgerMenu;
    if (d <= 0) {
        menu->localScale = {scale.x, 0, scale.z};
        return;
    }
    tw::Scale(*menu, {scale.x, 0, scale.z}, d);
}

void GamePlayPanel::ChangeTheme() {
    auto* themes = Theme::ThemeManager::instance;
    if (!themes) return;
    themes->SetTheme(themes->ActiveThemeIndex() == 0 ? 1 : 0);
}

}  // namespace Scripts::Controller
