#include "shell/howtoplay/TutorialOverlayBuilder.h"

#include "core/TutorialThis.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kHandGlyph = 0xE913;  // touch_app
}

Controller::TutorialThis& TutorialOverlayBuilder::Build(Element& canvas) {
    auto& root = canvas.AddChild(kRootName);
    root.Stretch();
    // The veil takes every touch: only the copy of the button answers.
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.72f));

    auto& backdrop = root.AddChild("TextBackground");
    backdrop.SetSize({900, 240});
    HowToPlayStyle::Panel(backdrop, ThemeCatalog::PanelBackground(), 40);
    auto& text = HowToPlayStyle::Label(backdrop, "Text", 46, ThemeCatalog::PrimaryText());
    text.element().Stretch(50, 50, 20, 20);
    text.autoSize = true;

    auto& pointer = root.AddChild("Pointer");
    // The fingertip is the point that travels to the button.
    pointer.SetSize({170, 170}).SetPivot({0.42f, 0.92f}).SetPosition(Controller::TutorialThis::kPointerRest);
    std::string glyph;
    platform::Utf::AppendUtf8(glyph, kHandGlyph);
    auto& hand = pointer.AddComponent<platform::Text>(glyph, 160, platform::Color::White());
    hand.iconFont = "MaterialIcons";

    auto& spotlight = root.AddComponent<Controller::TutorialThis>();
    spotlight.tutorialPanel = &root;
    spotlight.tutorialText = &text;
    spotlight.pointer = &pointer;
    spotlight.textBGRectTransform = &backdrop;
    // The spotlight is left only through the highlighted button; a friend's
    // level that a link starts closes it.
    auto* spot = &spotlight;
    root.AddComponent<PelmoUI::FullScreenPanel>().leave = [spot] { spot->CloseTutorialPanel(); };
    root.SetActive(false);
    return spotlight;
}

}  // namespace Scripts::Builder
