#include "ui/ThemeManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeStatusColourController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Theme {

ThemeManager::ThemeManager() : themes(ThemeCatalog::Themes()), contrastThemes(ThemeCatalog::HighContrastThemes()) {}

const Theme& ThemeManager::activeTheme() const {
    if (Manager::PlayerOptions::HighContrast() && _activeThemeIndex >= 0 &&
        _activeThemeIndex < static_cast<int>(contrastThemes.size()))
        return contrastThemes[_activeThemeIndex];
    if (_activeThemeIndex >= 0 && _activeThemeIndex < static_cast<int>(themes.size())) return themes[_activeThemeIndex];
    return themes.empty() ? ThemeCatalog::Themes()[1] : themes.front();
}

void ThemeManager::Start() { InitTheme(); }

void ThemeManager::OnAwake() {
    ReadStoredIndex();
    // Switching the high-contrast colours recolours everything, as a theme change does.
    optionsListener_ = Manager::PlayerOptions::AddListener([this](Manager::PlayerOptions::Option option) {
        if (option == Manager::PlayerOptions::Option::HighContrast) UpdateAll(true);
    });
}

void ThemeManager::OnDestroyed() {
    Manager::PlayerOptions::RemoveListener(optionsListener_);
    optionsListener_ = -1;
}

void ThemeManager::ReadStoredIndex() {
    auto& prefs = platform::PreferenceStore::Current();
    if (!prefs.HasKey(kActiveThemeIndexKey)) prefs.SetInt(kActiveThemeIndexKey, 1);
    _activeThemeIndex = prefs.GetInt(kActiveThemeIndexKey, 0);
}

void ThemeManager::InitTheme() {
    ReadStoredIndex();
    UpdateAll(false);
}

void ThemeManager::SetTheme(int index) {
    platform::Log::Info("setting theme with " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(themes.size())) return;
    _activeThemeIndex = index;
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(kActiveThemeIndexKey, index);
    prefs.Save();
    UpdateAll(true);
}

void ThemeManager::UpdateAll(bool includeTilesAndKeys) const {
    auto& s = scene();
    for (auto* c : s.FindAll<ThemeImageController>()) c->UpdateColor();
    for (auto* c : s.FindAll<ThemeTextController>()) c->UpdateColor();
    if (includeTilesAndKeys) {
        for (auto* c : s.FindAll<ThemeStatusColourController>()) c->UpdateColor();
    }
    for (auto& recolour : switchRecolourers)
        if (recolour) recolour();
}

const Theme& ActiveTheme() {
    if (ThemeManager::instance) return ThemeManager::instance->activeTheme();
    return (Manager::PlayerOptions::HighContrast() ? ThemeCatalog::HighContrastThemes() : ThemeCatalog::Themes())[1];
}

int ActiveThemeIndexOrDefault() {
    return ThemeManager::instance ? ThemeManager::instance->ActiveThemeIndex() : 1;
}

}  // namespace Scripts::Theme
