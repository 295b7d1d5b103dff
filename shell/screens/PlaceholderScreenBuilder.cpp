#include "shell/screens/PlaceholderScreenBuilder.h"

#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AccessibleName.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/BackButtonController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kBackGlyph = 0xE5C4;   // arrow_back
constexpr char32_t kCloseGlyph = 0xE5CD;  // close
constexpr float kHeaderHeight = 160;
constexpr float kIconButtonSize = 120;

void Themed(Element& e, ThemeCatalog::Pair colours, platform::Sprite sprite = {}) {
    if (sprite.name.empty()) e.AddComponent<platform::Image>(colours.light);
    else e.AddComponent<platform::Image>(colours.light, std::move(sprite));
    e.AddComponent<Theme::ThemeImageController>(colours.list());
}

platform::Text& Title(Element& parent, const std::string& id, const std::string& titleKey, float size) {
    auto& e = parent.AddChild("Title");
    auto& text = e.AddComponent<platform::Text>(titleKey.empty() ? id : std::string(), size,
                                                ThemeCatalog::PrimaryText().light);
    text.bold = true;
    text.autoSize = true;
    e.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    if (!titleKey.empty()) e.AddComponent<Manager::LocalizedText>(titleKey);
    return text;
}

platform::Button& IconButton(Element& parent, const std::string& name, char32_t glyph) {
    auto& e = parent.AddChild(name);
    e.SetSize({kIconButtonSize, kIconButtonSize});
    Themed(e, ThemeCatalog::HeaderButton(), platform::Sprite::Circle(name));
    auto& icon = e.AddChild("Icon");
    icon.Stretch();
    std::string text;
    platform::Utf::AppendUtf8(text, glyph);
    auto& iconText = icon.AddComponent<platform::Text>(text, 64, ThemeCatalog::PrimaryText().light);
    iconText.iconFont = "MaterialIcons";
    icon.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    return e.AddComponent<platform::Button>();
}
}  // namespace

PlaceholderScreenBuilder::Page PlaceholderScreenBuilder::BuildPage(Element& parent, const std::string& id,
                                                                    const std::string& titleKey) {
    Page out;
    auto& root = parent.AddChild(id);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    Themed(root, ThemeCatalog::PageBackground());

    auto& header = root.AddChild("Header");
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, kHeaderHeight});
    out.title = &Title(header, id, titleKey, 64);
    out.title->element().Stretch(200, 200, 0, 0);

    out.backButton = &IconButton(header, "BackButton", kBackGlyph);
    out.backButton->element().AddComponent<Manager::AccessibleName>("a11y_back");
    out.backButton->element().SetAnchor({0, 0.5f}).SetPosition({40 + kIconButtonSize / 2, 0});
    PelmoUI::BackButtonController::AddBackButton(*out.backButton);

    auto& page = root.AddComponent<PelmoUI::PelmoPageChild>();
    page.id = id;
    out.page = &page;
    return out;
}

platform::Button& PlaceholderScreenBuilder::AddActionButton(Page& page, const std::string& name,
                                                           const std::string& labelKey) {
    auto& e = page.root->AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({560, 160}).SetPosition({0, -200});
    Themed(e, ThemeCatalog::Accent(), platform::Sprite::Rounded(name, 48));
    auto& label = e.AddChild("Label");
    label.Stretch(20, 20, 0, 0);
    const ThemeCatalog::Pair onAccent{ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light};
    auto& text = label.AddComponent<platform::Text>("", 64, onAccent.light);
    text.bold = true;
    label.AddComponent<Theme::ThemeTextController>(onAccent.list());
    label.AddComponent<Manager::LocalizedText>(labelKey);
    return e.AddComponent<platform::Button>();
}

PlaceholderScreenBuilder::Popup PlaceholderScreenBuilder::BuildPopup(Element& parent, const std::string& id,
                                                                      const std::string& titleKey) {
    Popup out;
    auto& root = parent.AddChild(id);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    // The backdrop dims the page and takes the touches meant for it.
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.55f));

    auto& panel = root.AddChild("Panel");
    panel.SetSize({920, 760});
    Themed(panel, ThemeCatalog::PanelBackground(), platform::Sprite::Rounded("popup_panel", 48));

    out.title = &Title(panel, id, titleKey, 56);
    out.title->element().Stretch(60, 60, 160, 160);

    out.closeButton = &IconButton(panel, "CloseButton", kCloseGlyph);
    out.closeButton->element().AddComponent<Manager::AccessibleName>("common_close");
    out.closeButton->element().SetAnchor({1, 1}).SetPosition({-(30 + kIconButtonSize / 2), -(30 + kIconButtonSize / 2)});

    auto& popup = root.AddComponent<PelmoUI::PelmoPopupChild>();
    popup.id = id;
    out.popup = &popup;
    PelmoUI::PelmoPopupChild* p = &popup;
    out.closeButton->AddListener([p] { p->Close(); });
    return out;
}

}  // namespace Scripts::Builder
