#include "ui/AccessibleName.h"
#include "ui/pelmoui/GeneralPopUpBuilder.h"

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/GeneralPopUp.h"

namespace PelmoUI {

using platform::Element;
using Scripts::Theme::ThemeCatalog;

namespace {
constexpr char32_t kCloseGlyph = 0xE5CD;

platform::Text& AddText(Element& e, float size, ThemeCatalog::Pair colours) {
    auto& text = e.AddComponent<platform::Text>("", size, colours.light);
    e.AddComponent<Scripts::Theme::ThemeTextController>(colours.list());
    return text;
}

platform::Button& TextButton(Element& parent, const char* name, platform::Vector2 at, ThemeCatalog::Pair face,
                             ThemeCatalog::Pair textColours, platform::Text*& label) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0}).SetSize({340, 130}).SetPosition(at);
    e.AddComponent<platform::Image>(face.light, platform::Sprite::Rounded(std::string(name) + "_face", 36));
    e.AddComponent<Scripts::Theme::ThemeImageController>(face.list());
    auto& text = e.AddChild("Text");
    text.Stretch(10, 10, 0, 0);
    label = &AddText(text, 52, textColours);
    label->bold = true;
    return e.AddComponent<platform::Button>();
}
}  // namespace

GeneralPopUp& GeneralPopUpBuilder::Build(Element& parent) {
    // The popup reads its wired elements when it is created.
    parent.scene().BeginBuild();
    auto& host = parent.AddChild("GeneralPopUp");
    host.Stretch();

    auto& panel = host.AddChild("Panel");
    panel.Stretch();
    auto& backdrop = panel.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0));
    auto& backdropTheme = panel.AddComponent<Scripts::Theme::ThemeImageController>(
        std::vector<platform::Color>{platform::Color(0, 0, 0, 0.7f), platform::Color(0, 0, 0, 0.55f)});

    auto& inner = panel.AddChild("InnerPanel");
    inner.SetSize({900, 640});
    inner.AddComponent<platform::Image>(ThemeCatalog::PanelBackground().light, platform::Sprite::Rounded("general_popup", 48));
    inner.AddComponent<Scripts::Theme::ThemeImageController>(ThemeCatalog::PanelBackground().list());

    auto& message = inner.AddChild("PopUpText");
    message.Stretch(70, 70, 200, 110);
    auto& messageText = AddText(message, 52, ThemeCatalog::PrimaryText());

    auto& popup = host.AddComponent<GeneralPopUp>();
    popup.Panel = &backdrop;
    popup.InnerPanel = &inner;
    popup._themeImageController = &backdropTheme;
    popup.PopUpText = &messageText;
    const ThemeCatalog::Pair onAccent{ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light};
    popup.OKButton = &TextButton(inner, "OKButton", {0, 110}, ThemeCatalog::Accent(), onAccent, popup.OKButtonText);

    auto& yesNo = inner.AddChild("YesNoPanel");
    yesNo.Stretch();
    popup.YesNoPanel = &yesNo;
    popup.NoButton = &TextButton(yesNo, "NoButton", {-190, 110}, ThemeCatalog::HeaderButton(),
                                 ThemeCatalog::PrimaryText(), popup.NoButtonText);
    popup.YesButton = &TextButton(yesNo, "YesButton", {190, 110}, ThemeCatalog::Accent(), onAccent, popup.YesButtonText);
    yesNo.SetActive(false);

    auto& close = inner.AddChild("CloseButton");
    close.SetAnchor({1, 1}).SetSize({110, 110}).SetPosition({-85, -85});
    close.AddComponent<Scripts::Manager::AccessibleName>("common_close");
    close.AddComponent<platform::Image>(ThemeCatalog::HeaderButton().light, platform::Sprite::Circle("general_close"));
    close.AddComponent<Scripts::Theme::ThemeImageController>(ThemeCatalog::HeaderButton().list());
    auto& icon = close.AddChild("Icon");
    icon.Stretch();
    std::string glyph;
    platform::Utf::AppendUtf8(glyph, kCloseGlyph);
    AddText(icon, 60, ThemeCatalog::PrimaryText()).text = glyph;
    icon.GetComponent<platform::Text>()->iconFont = "MaterialIcons";
    popup.CloseButton = &close.AddComponent<platform::Button>();
    // Back and a link close it as its close button does.
    auto& fullScreen = host.AddComponent<FullScreenPanel>();
    GeneralPopUp* p = &popup;
    fullScreen.shown = [p] { return p->isOpen(); };
    fullScreen.back = fullScreen.leave = [p] { p->Close(); };
    parent.scene().EndBuild();
    return popup;
}

}  // namespace PelmoUI
