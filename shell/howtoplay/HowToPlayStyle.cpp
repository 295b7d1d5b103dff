#include "shell/howtoplay/HowToPlayStyle.h"

#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

void HowToPlayStyle::Panel(Element& e, ThemeCatalog::Pair colours, float radius) {
    if (radius > 0) e.AddComponent<platform::Image>(colours.light, platform::Sprite::Rounded(e.name(), radius));
    else e.AddComponent<platform::Image>(colours.light);
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

platform::Text& HowToPlayStyle::Label(Element& parent, const std::string& name, float size, ThemeCatalog::Pair colours,
                                      const std::string& key) {
    auto& e = parent.AddChild(name);
    auto& text = e.AddComponent<platform::Text>("", size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    if (!key.empty()) e.AddComponent<Manager::LocalizedText>(key);
    return text;
}

platform::Button& HowToPlayStyle::WideButton(Element& parent, const std::string& name, const std::string& labelKey) {
    auto& e = parent.AddChild(name);
    e.SetSize({560, kButtonHeight});
    Panel(e, ThemeCatalog::Accent(), kButtonHeight / 2);
    auto& label = e.AddChild("Label");
    label.Stretch(20, 20, 0, 0);
    auto& text = label.AddComponent<platform::Text>("", 54, platform::Color::White());
    text.bold = true;
    text.autoSize = true;
    label.AddComponent<Manager::LocalizedText>(labelKey);
    return e.AddComponent<platform::Button>();
}

platform::Button& HowToPlayStyle::IconButton(Element& parent, const std::string& name, char32_t glyph) {
    auto& e = parent.AddChild(name);
    e.SetSize({110, 110});
    e.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, platform::Sprite::Circle(name));
    e.AddComponent<Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& icon = e.AddChild("Icon");
    icon.Stretch();
    std::string text;
    platform::Utf::AppendUtf8(text, glyph);
    auto& iconText = icon.AddComponent<platform::Text>(text, 60, ThemeCatalog::PrimaryText().light);
    iconText.iconFont = "MaterialIcons";
    icon.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    return e.AddComponent<platform::Button>();
}

}  // namespace Scripts::Builder
