#include "shell/howtoplay/TutorialPopupBuilder.h"

#include <array>

#include "core/GameManager.h"
#include "core/TutorialManager.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "core/TutorialPopupPanel.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr std::array<std::string_view, 6> kIds{"TutorialStart", "Tutorial1",     "Tutorial",
                                               "Tutorial2",     "Tutorial3",     "TutorialFinish"};
constexpr float kCardHeight = 600;
// Below the text, above the Continue button.
constexpr float kTextGap = 40;
constexpr float kButtonBottom = 50;
constexpr char32_t kHintGlyph = 0xE90F;  // lightbulb_outline
constexpr char32_t kDoneGlyph = 0xE86C;  // check_circle
}  // namespace

bool TutorialPopupBuilder::IsTutorialPopup(std::string_view id) {
    for (auto known : kIds)
        if (known == id) return true;
    return false;
}

void TutorialPopupBuilder::RunNextStep(std::string_view id) {
    if (id == "TutorialFinish") {
        if (auto* gm = Manager::GameManager::instance) gm->TutorialFinish();
        return;
    }
    auto* tutorial = Manager::TutorialManager::instance;
    if (!tutorial) return;
    if (id == "TutorialStart") tutorial->TutorialSecondPanelOpen();
    else if (id == "Tutorial1") tutorial->SetTutorialFirstWord();
    else if (id == "Tutorial") tutorial->SetTutorialSecondWord();
    else if (id == "Tutorial2") tutorial->SetTutorialThirdWord();
    else if (id == "Tutorial3") tutorial->SetTutorialFourthWord();
}

PlaceholderScreenBuilder::Popup TutorialPopupBuilder::Build(Element& parent, std::string_view id) {
    PlaceholderScreenBuilder::Popup out;
    std::string name(id);
    auto& root = parent.AddChild(name);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    // A light veil: the page stays readable and takes no touches.
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.28f));

    auto& card = root.AddChild("Panel");
    card.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({1000, kCardHeight}).SetPosition({0, 40});
    HowToPlayStyle::Panel(card, ThemeCatalog::PanelBackground(), HowToPlayStyle::kPanelRadius);

    bool finish = id == "TutorialFinish";
    auto& badge = card.AddChild("Badge");
    badge.SetAnchor({0.5f, 1}).SetSize({120, 120}).SetPosition({0, 0});
    badge.AddComponent<platform::Image>(ThemeCatalog::Accent().light, platform::Sprite::Circle("tutorial_badge"));
    auto& glyph = badge.AddChild("Icon");
    glyph.Stretch();
    std::string icon;
    platform::Utf::AppendUtf8(icon, finish ? kDoneGlyph : kHintGlyph);
    glyph.AddComponent<platform::Text>(icon, 72, platform::Color::White()).iconFont = "MaterialIcons";

    auto& text = HowToPlayStyle::Label(card, "Text", 50, ThemeCatalog::PrimaryText());
    text.element().Stretch(70, 70, kButtonBottom + HowToPlayStyle::kButtonHeight + kTextGap, 90);
    text.autoSize = true;
    text.lineSpacing = 1.15f;
    out.title = &text;

    auto& button = HowToPlayStyle::WideButton(card, "ContinueButton",
                                              finish ? "tutorial_start_playing" : "tutorial_continue");
    button.element().SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetPosition({0, kButtonBottom});

    auto& panel = root.AddComponent<Controller::TutorialPopupPanel>();
    panel.tmpText = &text;
    panel.popupId = name;

    auto& popup = root.AddComponent<PelmoUI::PelmoPopupChild>();
    popup.id = name;
    out.popup = &popup;
    out.closeButton = &button;
    PelmoUI::PelmoPopupChild* p = &popup;
    button.AddListener([p, name] {
        // Once: a second tap while it closes does not run the step again.
        if (!p->element().activeSelf() || p->isAnimating()) return;
        p->Close();
        RunNextStep(name);
    });
    return out;
}

}  // namespace Scripts::Builder
