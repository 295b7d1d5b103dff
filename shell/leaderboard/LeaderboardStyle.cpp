#include "shell/leaderboard/LeaderboardStyle.h"

#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using Theme::ThemeCatalog;

void LeaderboardStyle::Themed(platform::Element& e, Pair colours, platform::Sprite sprite) {
    if (sprite.name.empty()) e.AddComponent<platform::Image>(colours.light);
    else e.AddComponent<platform::Image>(colours.light, std::move(sprite));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

platform::Text& LeaderboardStyle::ThemedText(platform::Element& e, const std::string& text, float size, Pair colours) {
    auto& t = e.AddComponent<platform::Text>(text, size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

platform::Text& LeaderboardStyle::Label(platform::Element& parent, const char* name, const char* key, float size,
                                        Pair colours) {
    auto& e = parent.AddChild(name);
    auto& t = ThemedText(e, "", size, colours);
    t.autoSize = true;
    t.minFontSize = 20;
    e.AddComponent<Manager::LocalizedText>(key);
    return t;
}

LeaderboardStyle::Pair LeaderboardStyle::OnAccent() {
    return {ThemeCatalog::PageBackground().dark, ThemeCatalog::PrimaryText().light};
}

LeaderboardStyle::Pair LeaderboardStyle::Warning() {
    return {platform::Color::FromHex("#F28B82"), platform::Color::FromHex("#D93025")};
}

}  // namespace Scripts::Builder
