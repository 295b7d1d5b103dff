#pragma once
#include <vector>

#include "platform/Math.h"
#include "ui/Theme.h"

namespace Scripts::Theme {

// The game's themes: 0 is the dark palette, 1 the light one (a fresh
// install uses 1). Screen colours that are not theme fields (page
// backgrounds, panels, buttons) come as per-theme pairs from here too, so
// every screen builder picks from one palette.
class ThemeCatalog {
public:
    static const std::vector<Theme>& Themes();
    // The same themes with the high-contrast status colours (orange for a
    // right place, blue for a misplaced letter).
    static const std::vector<Theme>& HighContrastThemes();

    struct Pair {
        platform::Color dark, light;
        std::vector<platform::Color> list() const { return {dark, light}; }
    };
    static Pair PageBackground();
    static Pair PanelBackground();
    static Pair PrimaryText();
    static Pair SecondaryText();
    static Pair Accent();
    static Pair HeaderButton();
};

}  // namespace Scripts::Theme
