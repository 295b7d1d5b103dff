#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeManager.h"

using Scripts::Manager::PlayerOptions;
using Scripts::Theme::Theme;
using Scripts::Theme::ThemeCatalog;

namespace {
// Relative luminance and contrast ratio as accessibility guidelines define them.
double Channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(platform::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(platform::Color a, platform::Color b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct Pair {
    const char* what;
    platform::Color (*face)(const Theme&);
    platform::Color (*text)(const Theme&);
};
const Pair kPairs[] = {
    {"right tile", [](const Theme& t) { return t.tileFoundRightPositionColor; }, [](const Theme& t) { return t.tileOpenedTextColor; }},
    {"misplaced tile", [](const Theme& t) { return t.tileFoundWrongPositionColor; }, [](const Theme& t) { return t.tileOpenedTextColor; }},
    {"right key", [](const Theme& t) { return t.keyboardRightPosition.tint; }, [](const Theme& t) { return t.keyboardKeyTextRightPosition; }},
    {"misplaced key", [](const Theme& t) { return t.keyboardFoundWrongPosition.tint; }, [](const Theme& t) { return t.keyboardKeyTextWrongPosition; }},
};
}  // namespace

TEST(HighContrastPalette, EveryStatusFaceReadsAtLeast4_5To1AgainstItsLetters) {
    const auto& themes = ThemeCatalog::HighContrastThemes();
    ASSERT_EQ(themes.size(), 2u);
    for (size_t index = 0; index < themes.size(); ++index)
        for (const auto& pair : kPairs) {
            SCOPED_TRACE(std::string(pair.what) + " in theme " + std::to_string(index));
            EXPECT_GE(Contrast(pair.face(themes[index]), pair.text(themes[index])), 4.5);
        }
}

TEST(HighContrastPalette, RightIsOrangeAndMisplacedIsBlueInBothThemes) {
    for (const auto& t : ThemeCatalog::HighContrastThemes()) {
        const auto right = t.tileFoundRightPositionColor, misplaced = t.tileFoundWrongPositionColor;
        EXPECT_GT(right.r, right.g);
        EXPECT_GT(right.g, right.b);  // orange: red over green over blue
        EXPECT_GT(misplaced.b, misplaced.g);
        EXPECT_GT(misplaced.g, misplaced.r);  // blue
        EXPECT_EQ(t.keyboardRightPosition.tint, right);
        EXPECT_EQ(t.keyboardFoundWrongPosition.tint, misplaced);
    }
}

TEST(HighContrastPalette, OnlyTheStatusColoursDifferFromTheUsualThemes) {
    for (size_t i = 0; i < 2; ++i) {
        Theme hc = ThemeCatalog::HighContrastThemes()[i];
        const Theme& usual = ThemeCatalog::Themes()[i];
        EXPECT_EQ(hc.tileNotFoundColor, usual.tileNotFoundColor);
        EXPECT_EQ(hc.tileIdleBackgroundColor, usual.tileIdleBackgroundColor);
        EXPECT_EQ(hc.keyboardKeyTextDefault, usual.keyboardKeyTextDefault);
        EXPECT_EQ(hc.keyboardWrong.name, usual.keyboardWrong.name);
        EXPECT_NE(hc.tileFoundRightPositionColor, usual.tileFoundRightPositionColor);
    }
}

TEST(HighContrastPalette, TheOptionPicksThePaletteAndIsStored) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    platform::PreferenceStore::SetCurrent(store);
    EXPECT_FALSE(PlayerOptions::HighContrast());  // off on a fresh install
    EXPECT_EQ(Scripts::Theme::ActiveTheme().tileFoundRightPositionColor,
              ThemeCatalog::Themes()[1].tileFoundRightPositionColor);
    int heard = 0;
    const int id = PlayerOptions::AddListener([&](PlayerOptions::Option o) { heard += o == PlayerOptions::Option::HighContrast; });
    PlayerOptions::Set(PlayerOptions::Option::HighContrast, true);
    PlayerOptions::Set(PlayerOptions::Option::HighContrast, true);  // no change, no call
    PlayerOptions::RemoveListener(id);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(store->GetInt(PlayerOptions::kHighContrastKey), 1);
    EXPECT_EQ(Scripts::Theme::ActiveTheme().tileFoundRightPositionColor,
              ThemeCatalog::HighContrastThemes()[1].tileFoundRightPositionColor);
    platform::PreferenceStore::SetCurrent(std::make_shared<platform::MemoryPreferenceStore>());
}
