#pragma once
#include <string>

#include "ui/ThemeCatalog.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Builder {

// The look shared by the tutorial popups, the how-to-play popup and the
// welcome page: themed panels, texts and the wide accent button.
class HowToPlayStyle {
public:
    static constexpr float kPanelRadius = 48;
    static constexpr float kButtonHeight = 130;

    // A themed image on `e` (rounded when radius > 0).
    static void Panel(platform::Element& e, Theme::ThemeCatalog::Pair colours, float radius);
    // A themed text child filling `parent` inside the given margins. With a
    // key the text follows the language; otherwise code fills it.
    static platform::Text& Label(platform::Element& parent, const std::string& name, float size,
                                 Theme::ThemeCatalog::Pair colours, const std::string& key = {});
    // A wide rounded accent button with a localised label.
    static platform::Button& WideButton(platform::Element& parent, const std::string& name, const std::string& labelKey);
    // A round icon button (Material Icons glyph).
    static platform::Button& IconButton(platform::Element& parent, const std::string& name, char32_t glyph);
};

}  // namespace Scripts::Builder
