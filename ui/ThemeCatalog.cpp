#include "ui/ThemeCatalog.h"

#include <string>

namespace Scripts::Theme {
namespace {
using platform::Color;
using platform::Sprite;

Color Hex(const char* h) { return Color::FromHex(h); }

// Key faces: flat rounded shapes whose colour is the picture's own.
constexpr float kKeyRadius = 14;

Theme Dark() {
    Theme t;
    t.tileNotFoundColor = Hex("#4A4F5A");
    t.tileNotFoundColorForMain = Hex("#3A3F49");
    t.tileFoundWrongPositionColor = Hex("#F5CC7F");
    t.tileFoundRightPositionColor = Hex("#75D3CA");
    t.tileOpenedTextColor = Hex("#FFFFFF");
    t.tileCurrentLine = Hex("#7A8294");
    t.tileIdleBorderColor = Hex("#3A3F49");
    t.tileIdleBackgroundColor = Hex("#1E2129");
    t.keyboardKeyDefaultColor = Hex("#3A3F49");
    t.keyboardKeyInActiveColor = Hex("#FFFFFF26");  // a dimmed key is mostly see-through
    t.keyboardKeyTextDefault = Hex("#F2F3F5");
    t.keyboardKeyTextNotFound = Hex("#9BA1AC");
    t.keyboardKeyTextWrongPosition = Hex("#1E2129");
    t.keyboardKeyTextRightPosition = Hex("#1E2129");
    t.redColor = Hex("#FF6369");
    t.blueColor = Hex("#5B8DEF");
    t.tileCharColor = Hex("#5E6573");
    t.tileCharDefaultColor = Hex("#F2F3F5");
    t.defaultSprite = Sprite::Rounded("key-default-dark", kKeyRadius, Hex("#3A3F49"));
    t.keyboardFoundWrongPosition = Sprite::Rounded("key-present-dark", kKeyRadius, Hex("#F5CC7F"));
    t.keyboardRightPosition = Sprite::Rounded("key-right-dark", kKeyRadius, Hex("#75D3CA"));
    t.keyboardWrong = Sprite::Rounded("key-absent-dark", kKeyRadius, Hex("#2A2E36"));
    return t;
}

Theme Light() {
    Theme t;
    t.tileNotFoundColor = Hex("#9AA0A8");
    t.tileNotFoundColorForMain = Hex("#C4C8CE");
    t.tileFoundWrongPositionColor = Hex("#F5CC7F");
    t.tileFoundRightPositionColor = Hex("#88BE9B");
    t.tileOpenedTextColor = Hex("#FFFFFF");
    t.tileCurrentLine = Hex("#8C93A3");
    t.tileIdleBorderColor = Hex("#D9DCE1");
    t.tileIdleBackgroundColor = Hex("#FFFFFF");
    t.keyboardKeyDefaultColor = Hex("#E3E6EB");
    t.keyboardKeyInActiveColor = Hex("#FFFFFF26");  // a dimmed key is mostly see-through
    t.keyboardKeyTextDefault = Hex("#2B2F36");
    t.keyboardKeyTextNotFound = Hex("#FFFFFF");
    t.keyboardKeyTextWrongPosition = Hex("#FFFFFF");
    t.keyboardKeyTextRightPosition = Hex("#FFFFFF");
    t.redColor = Hex("#E5484D");
    t.blueColor = Hex("#3E7BFA");
    t.tileCharColor = Hex("#B8BDC5");
    t.tileCharDefaultColor = Hex("#2B2F36");
    t.defaultSprite = Sprite::Rounded("key-default-light", kKeyRadius, Hex("#E3E6EB"));
    t.keyboardFoundWrongPosition = Sprite::Rounded("key-present-light", kKeyRadius, Hex("#F5CC7F"));
    t.keyboardRightPosition = Sprite::Rounded("key-right-light", kKeyRadius, Hex("#88BE9B"));
    t.keyboardWrong = Sprite::Rounded("key-absent-light", kKeyRadius, Hex("#9AA0A8"));
    return t;
}
// High contrast: right places in orange, misplaced letters in blue, both
// under white letters, a pair that red-green colour blindness keeps apart.
Theme HighContrast(Theme t, const char* dark) {
    const Color right = Hex("#C4520A"), misplaced = Hex("#1F6FD1"), text = Hex("#FFFFFF");
    t.tileFoundRightPositionColor = right;
    t.tileFoundWrongPositionColor = misplaced;
    t.tileOpenedTextColor = text;
    t.keyboardKeyTextRightPosition = text;
    t.keyboardKeyTextWrongPosition = text;
    t.keyboardRightPosition = Sprite::Rounded(std::string("key-right-contrast-") + dark, kKeyRadius, right);
    t.keyboardFoundWrongPosition = Sprite::Rounded(std::string("key-present-contrast-") + dark, kKeyRadius, misplaced);
    return t;
}
}  // namespace

const std::vector<Theme>& ThemeCatalog::HighContrastThemes() {
    static const std::vector<Theme> themes{HighContrast(Dark(), "dark"), HighContrast(Light(), "light")};
    return themes;
}

const std::vector<Theme>& ThemeCatalog::Themes() {
    static const std::vector<Theme> themes{Dark(), Light()};
    return themes;
}

ThemeCatalog::Pair ThemeCatalog::PageBackground() { return {Hex("#121419"), Hex("#F6F6F3")}; }
ThemeCatalog::Pair ThemeCatalog::PanelBackground() { return {Hex("#1E2129"), Hex("#FFFFFF")}; }
ThemeCatalog::Pair ThemeCatalog::PrimaryText() { return {Hex("#F2F3F5"), Hex("#2B2F36")}; }
ThemeCatalog::Pair ThemeCatalog::SecondaryText() { return {Hex("#9BA1AC"), Hex("#6B7280")}; }
ThemeCatalog::Pair ThemeCatalog::Accent() { return {Hex("#75D3CA"), Hex("#88BE9B")}; }
ThemeCatalog::Pair ThemeCatalog::HeaderButton() { return {Hex("#2A2E36"), Hex("#ECEEF1")}; }

}  // namespace Scripts::Theme
