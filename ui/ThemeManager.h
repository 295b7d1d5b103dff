#pragma once
#include <functional>
#include <vector>

#include "platform/SingletonBehaviour.h"
#include "ui/Theme.h"

namespace Scripts::Theme {

// Holds the list of themes and the active one, stores the choice and tells
// every themed element to recolour itself on a change.
class ThemeManager : public platform::SingletonBehaviour<ThemeManager> {
public:
    static constexpr const char* kActiveThemeIndexKey = "ActiveThemeIndex";

    std::vector<Theme> themes;
    // The same themes with the high-contrast status colours, used while that
    // option is on.
    std::vector<Theme> contrastThemes;

    ThemeManager();
    int ActiveThemeIndex() const { return _activeThemeIndex; }
    const Theme& activeTheme() const;

    void InitTheme();
    void SetTheme(int index);
    // Recolours every themed element of the scene, shown or hidden.
    void UpdateAll(bool includeTilesAndKeys) const;

    // Extra recolour steps (the settings switch registers here).
    std::vector<std::function<void()>> switchRecolourers;

    void Start() override;

protected:
    // The stored index is read as soon as the manager exists, so screens
    // built before the first frame already take the player's theme.
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void ReadStoredIndex();
    int _activeThemeIndex = 0;
    int optionsListener_ = -1;
};

// The active theme, or the default light theme when no manager exists (screens
// built before the manager, tests of single components). Either takes the
// high-contrast status colours while that option is on.
const Theme& ActiveTheme();
int ActiveThemeIndexOrDefault();

}  // namespace Scripts::Theme
