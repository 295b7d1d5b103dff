#pragma once
#include <string>

#include "ui/ThemeCatalog.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Builder {

// A coin counter: a rounded plate holding the coin icon ("Coin") and the
// balance ("Amount"). The shop manager writes the balance into every counter.
class CoinCounterBuilder {
public:
    static constexpr float kWidth = 200;
    struct Counter {
        platform::Element* root = nullptr;
        platform::Element* coin = nullptr;
        platform::Text* amount = nullptr;
    };
    static Counter Build(platform::Element& parent);
    // The coin's icon-font glyph and colours (the flying coins use them too).
    static std::string CoinGlyph();
    static Theme::ThemeCatalog::Pair CoinColour();
};

}  // namespace Scripts::Builder
