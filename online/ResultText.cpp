#include "online/ResultText.h"

#include <cstdio>
#include <utility>

#include "ui/ThemeCatalog.h"
#include "ui/ThemeManager.h"

namespace Scripts::Manager {

std::string ResultText::Square(TileStatus status, bool highContrast) {
    switch (status) {
    case TileStatus::FoundRightPosition: return highContrast ? "\U0001F7E7" : "\U0001F7E9";
    case TileStatus::FoundWrongPosition: return highContrast ? "\U0001F7E6" : "\U0001F7E8";
    default: return "\u2B1C";
    }
}

std::string ResultText::ForDisplay(const std::string& text) {
    const auto& t = Theme::ActiveTheme();
    const size_t index = Theme::ActiveThemeIndexOrDefault() == 0 ? 0 : 1;
    const auto& usual = Theme::ThemeCatalog::Themes()[index];
    const auto& contrast = Theme::ThemeCatalog::HighContrastThemes()[index];
    const std::pair<std::string, platform::Color> squares[] = {
        {Square(TileStatus::FoundRightPosition, false), usual.tileFoundRightPositionColor},
        {Square(TileStatus::FoundWrongPosition, false), usual.tileFoundWrongPositionColor},
        {Square(TileStatus::FoundRightPosition, true), contrast.tileFoundRightPositionColor},
        {Square(TileStatus::FoundWrongPosition, true), contrast.tileFoundWrongPositionColor},
        {Square(TileStatus::NotFound, false), t.tileNotFoundColor},
    };
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [square, colour] : squares)
            if (text.compare(i, square.size(), square) == 0) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(colour.ToRgba8() >> 8));
                out += std::string("<color=") + hex + ">\u25A0</color>";
                i += square.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string ResultText::Build(const LevelResult& result, bool highContrast, const std::string& playLink) {
    std::string out = "Wordveil " + std::to_string(result.level) + " " +
                      (result.won ? std::to_string(result.rows.size()) : std::string("X")) + "/6" +
                      (result.hardMode ? "*" : "") + "\n\n";
    for (const auto& row : result.rows) {
        for (TileStatus s : row) out += Square(s, highContrast);
        out += '\n';
    }
    out += '\n' + playLink;
    return out;
}

}  // namespace Scripts::Manager
