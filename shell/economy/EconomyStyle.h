#pragma once
#include <string>

#include "platform/Math.h"
#include "ui/ThemeCatalog.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Builder {

// The pieces the shop, the offers and the spin wheel share: the coin
// counter, themed texts, the gold coin and the video buttons.
class EconomyStyle {
public:
    static Theme::ThemeCatalog::Pair Gold() {
        return {platform::Color::FromHex("#F5B93B"), platform::Color::FromHex("#F0A922")};
    }
    // A text child of `parent`; with a key it follows the language.
    static platform::Text& Label(platform::Element& parent, const std::string& name, float size,
                                 Theme::ThemeCatalog::Pair colours, const std::string& key = {});
    // A Material Icons glyph child.
    static platform::Text& Icon(platform::Element& parent, const std::string& name, char32_t glyph, float size,
                                Theme::ThemeCatalog::Pair colours);
    // The coin counter pill (coin icon and balance); answers the balance text.
    static platform::Text& CoinCounter(platform::Element& parent, platform::Vector2 anchor, platform::Vector2 position);
    // A gold coin beside a bold amount, centred on `at` of `parent`; answers the amount text.
    static platform::Text& CoinAmount(platform::Element& parent, platform::Vector2 anchor, platform::Vector2 at,
                                      float size);
    // A rounded accent button with a play-video mark and a label; `label` receives the label text.
    static platform::Button& VideoButton(platform::Element& parent, const std::string& name, platform::Vector2 size,
                                         const std::string& labelKey, platform::Text** label = nullptr,
                                         platform::Element** videoIcon = nullptr);
};

}  // namespace Scripts::Builder
