#include "shell/howtoplay/HowToPlayManager.h"

#include <cstdint>
#include <cstdio>

#include "core/Languages.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"

namespace Scripts::Manager {

namespace {
constexpr float kFadeSeconds = 0.3f;

// "#rrggbb" of an opaque colour given as 0xRRGGBB.
std::string RgbHex(uint32_t rgb) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return hex;
}

void SetShown(platform::Button* button, bool shown) {
    if (button) button->element().SetActive(shown);
}
}  // namespace

std::string HowToPlayManager::GreenHex(int themeIndex) { return themeIndex == 0 ? "#75D3CA" : "#88be9b"; }

std::string HowToPlayManager::LegendLine(const std::string& hex, const std::string& nameKey,
                                         const std::string& infoKey) {
    return "<color=" + hex + ">" + Util::Languages::Text(nameKey) + "</color> " + Util::Languages::Text(infoKey);
}

bool HowToPlayManager::DecideAndShow() {
    auto& prefs = platform::PreferenceStore::Current();
    if (prefs.GetInt(kShownKey, 0) == 1) return false;
    prefs.SetInt(kShownKey, 1);
    prefs.Save();
    Init(false);
    Show();
    return true;
}

void HowToPlayManager::Start() {
    // An open page follows a change of language.
    if (auto* l10n = LocalizationManager::instance)
        l10n->languageChanged.push_back([this] {
            if (isOpen()) Init(fromSettings_);
        });
}

void HowToPlayManager::Init(bool fromSettingsPanel) {
    fromSettings_ = fromSettingsPanel;
    SetShown(BackButton, fromSettingsPanel);
    if (WelcomeText) WelcomeText->element().SetActive(!fromSettingsPanel);
    SetShown(PlayButton, !fromSettingsPanel);

    std::u16string letters = platform::Utf::ToUtf16(Util::Languages::Text("how_to_play_word_1") +
                                                     Util::Languages::Text("how_to_play_word_2") +
                                                     Util::Languages::Text("how_to_play_word_3"));
    for (size_t i = 0; i < _tiles.size(); ++i) {
        Controller::Tile* tile = _tiles[i];
        tile->InitStatusForHowToPlay(i < letters.size() ? letters[i] : 0);
        // The preset colour is a finished reveal: the fill covers the tile.
        bool coloured = tile->status == TileStatus::NotFound || tile->status == TileStatus::FoundWrongPosition ||
                        tile->status == TileStatus::FoundRightPosition;
        tile->filledBackground->element().localScale = coloured ? platform::Vector3::One() : platform::Vector3{1, 0, 0};
        tile->borders->element().SetActive(!coloured);
        if (!coloured) tile->charText->color = Theme::ActiveTheme().tileCharDefaultColor;
    }

    int theme = Theme::ThemeManager::instance ? Theme::ThemeManager::instance->ActiveThemeIndex() : 1;
    if (PlayerOptions::HighContrast()) {
        // The legend names the colours the tiles show: blue and orange.
        const auto& t = Theme::ActiveTheme();
        if (info1) info1->text = LegendLine(RgbHex(t.tileFoundWrongPositionColor.ToRgba8() >> 8), "tutorial_blue", "tutorial_yellow_info");
        if (info3) info3->text = LegendLine(RgbHex(t.tileFoundRightPositionColor.ToRgba8() >> 8), "tutorial_orange", "tutorial_green_info");
    } else {
        if (info1) info1->text = LegendLine("#f5cc7f", "tutorial_yellow", "tutorial_yellow_info");
        if (info3) info3->text = LegendLine(GreenHex(theme), "tutorial_green", "tutorial_green_info");
    }
    if (info2) info2->text = LegendLine("#999999", "tutorial_gray", "tutorial_gray_info");

    if (fromSettingsPanel || !PlayButton) return;
    PlayButton->RemoveAllListeners();
    // Read when pressed: a challenge link that came while the page showed
    // starts its own level once the page is gone, and the tutorial waits.
    PlayButton->AddListener([this] {
        Close();
        auto& prefs = platform::PreferenceStore::Current();
        if (prefs.GetInt(kFromLinkKey, 0) == 1) {
            prefs.SetInt(kFromLinkKey, 0);
            prefs.Save();
            return;
        }
        if (startGame) startGame();
    });
}

void HowToPlayManager::Open(bool fromSettingsPanel) {
    Init(fromSettingsPanel);
    Show();
}

void HowToPlayManager::Show() {
    if (!page) return;
    page->SetActive(true);
    if (auto* group = page->GetComponent<platform::CanvasGroup>()) {
        scene().tweens().Kill(group->id());
        group->alpha = 0;
        platform::tweens::Fade(*group, 1, kFadeSeconds);
    }
}

void HowToPlayManager::Close() {
    if (page) page->SetActive(false);
}

bool HowToPlayManager::isOpen() const { return page && page->activeSelf(); }

}  // namespace Scripts::Manager
