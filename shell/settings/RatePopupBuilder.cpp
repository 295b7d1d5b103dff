#include "shell/settings/RatePopupBuilder.h"

#include <string>

#include "online/RateManager.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Color;
using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr const char* kId = "RateUs";
constexpr float kStar = 130, kStarStep = 150;
}  // namespace

PlaceholderScreenBuilder::Popup RatePopupBuilder::Build(Element& parent) {
    auto out = PlaceholderScreenBuilder::BuildPopup(parent, kId, "rate_title");
    Element& panel = *out.root->Find("Panel");
    panel.SetSize({920, 820});
    out.title->element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-260, 120}).SetPosition({0, -50});
    out.title->wrap = true;

    auto& info = panel.AddChild("Info");
    info.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 110}).SetPosition({0, -190});
    auto& infoText = info.AddComponent<platform::Text>("", 44, ThemeCatalog::SecondaryText().light);
    infoText.wrap = true;
    info.AddComponent<Theme::ThemeTextController>(ThemeCatalog::SecondaryText().list());
    info.AddComponent<Manager::LocalizedText>("rate_info");

    // The manager binds the close button when it wakes, so set its fields
    // before adding it.
    auto& stars = panel.AddChild("Stars");
    stars.SetAnchor({0.5f, 1}).SetSize({5 * kStarStep, kStar}).SetPosition({0, -400});
    std::vector<platform::Button*> starButtons;
    std::vector<platform::Image*> starImages;
    for (int i = 0; i < 5; ++i) {
        auto& star = stars.AddChild("Star_" + std::to_string(i + 1));
        star.SetSize({kStar, kStar}).SetPosition({(i - 2) * kStarStep, 0});
        starImages.push_back(&star.AddComponent<platform::Image>(Color::White(), Sprite::FromFile("star_empty.svg")));
        starButtons.push_back(&star.AddComponent<platform::Button>());
    }

    auto& submit = panel.AddChild("SubmitButton");
    submit.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({520, 140}).SetPosition({0, 80});
    submit.AddComponent<platform::Image>(ThemeCatalog::Accent().light, Sprite::Rounded("rate_submit", 44));
    submit.AddComponent<Theme::ThemeImageController>(ThemeCatalog::Accent().list());
    auto& submitButton = submit.AddComponent<platform::Button>();
    auto& label = submit.AddChild("Label");
    label.Stretch(10, 10, 0, 0);
    auto& labelText = label.AddComponent<platform::Text>("", 54, Color::White());
    labelText.bold = true;
    label.AddComponent<Manager::LocalizedText>("rate_submit");

    auto* manager = parent.scene().FindFirst<Manager::RateManager>();
    if (!manager) manager = &out.root->AddComponent<Manager::RateManager>();
    manager->closeButton = out.closeButton;
    manager->submitButton = &submitButton;
    manager->stars = starButtons;
    manager->starImages = starImages;
    manager->starEmpty = Sprite::FromFile("star_empty.svg");
    manager->starFull = Sprite::FromFile("star_full.svg");
    // Index 0 is the dark theme, 1 the light one.
    manager->FullStarColors = {Color::FromHex("#f5cc7f"), Color::FromHex("#f2b63c")};
    manager->EmptyStarColors = {Color::FromHex("#6b6f76"), Color::FromHex("#b9bcc2")};
    manager->closeButton->AddListener([manager] { manager->Close(); });
    // A submitted rating closes the popup (the review, for four or five
    // stars, opens over the game).
    PelmoUI::PelmoPopupChild* popup = out.popup;
    manager->onSubmitted = [popup] {
        if (popup && popup->element().activeSelf()) popup->Close();
    };
    return out;
}

}  // namespace Scripts::Builder
