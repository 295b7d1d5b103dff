#pragma once
#include <string>

#include "platform/ui/Sprite.h"
#include "ui/ThemeCatalog.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Builder {

// The themed pieces the leaderboard screens are made of.
class LeaderboardStyle {
public:
    using Pair = Theme::ThemeCatalog::Pair;

    static void Themed(platform::Element& e, Pair colours, platform::Sprite sprite = {});
    static platform::Text& ThemedText(platform::Element& e, const std::string& text, float size, Pair colours);
    // A keyed, shrink-to-fit label.
    static platform::Text& Label(platform::Element& parent, const char* name, const char* key, float size, Pair colours);
    // Dark text on the accent face in both themes.
    static Pair OnAccent();
    // The taken-name notification's red.
    static Pair Warning();
};

}  // namespace Scripts::Builder
