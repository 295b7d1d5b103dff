#include "shell/settings/ConsentPanelBuilder.h"

#include "online/GDPRController.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/mainpage/ClickableText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

Element& ConsentPanelBuilder::Build(Element& canvas, Service::GDPRController& controller) {
    auto& root = canvas.AddChild("Consent");
    root.Stretch();
    // The backdrop takes every touch meant for the screens below.
    root.AddComponent<platform::Image>(Color(0, 0, 0, 0.6f));

    auto& panel = root.AddChild("Panel");
    panel.SetSize({940, 900});
    panel.AddComponent<platform::Image>(ThemeCatalog::PanelBackground().light, Sprite::Rounded("consent_panel", 48));
    panel.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PanelBackground().list());

    auto& header = panel.AddChild("Header");
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 150}).SetPosition({0, -70});
    auto& headerText = header.AddComponent<platform::Text>("", 72, ThemeCatalog::PrimaryText().light);
    headerText.bold = true;
    headerText.autoSize = true;
    header.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());

    auto& description = panel.AddChild("Description");
    description.Stretch(80, 80, 220, 250);
    auto& descriptionText = description.AddComponent<platform::Text>("", 46, ThemeCatalog::PrimaryText().light);
    descriptionText.wrap = true;
    descriptionText.autoSize = true;
    description.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    description.AddComponent<Effect::ClickableText>();

    auto& accept = panel.AddChild("AcceptButton");
    accept.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({780, 150}).SetPosition({0, 80});
    accept.AddComponent<platform::Image>(Color::FromHex("#5FBB46"), Sprite::Rounded("consent_accept", 48));
    auto& button = accept.AddComponent<platform::Button>();
    auto& label = accept.AddChild("Label");
    label.Stretch(24, 24, 0, 0);
    auto& labelText = label.AddComponent<platform::Text>("", 48, Color::White());
    labelText.bold = true;
    labelText.autoSize = true;

    // Consent is given only through its button: back does nothing, a link waits.
    root.AddComponent<PelmoUI::FullScreenPanel>();
    controller.GDPRPanel = &root;
    controller.acceptButton = &button;
    controller.textHeader = &headerText;
    controller.textDescription = &descriptionText;
    controller.textAcceptButton = &labelText;
    root.SetActive(false);
    return root;
}

}  // namespace Scripts::Builder
