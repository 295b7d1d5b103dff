#include "shell/friends/FriendScreens.h"

#include "online/ChallengeFriendInputFieldController.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/KeyboardBuilder.h"
#include "shell/howtoplay/HowToPlayStyle.h"
#include "ui/AccessibleName.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Style = HowToPlayStyle;
using Theme::ThemeCatalog;

namespace {
constexpr char32_t kCloseGlyph = 0xE5CD;  // close
constexpr char32_t kShareGlyph = 0xE80D;  // share
constexpr float kSlotSize = 130;
constexpr float kSlotGap = 22;

platform::Button& RoundShare(Element& parent, const char* name, const char* label, float x) {
    auto& e = parent.AddChild(name);
    e.SetAnchor({0.5f, 0.5f}).SetSize({Style::kButtonHeight, Style::kButtonHeight}).SetPosition({x, 0});
    Style::Panel(e, ThemeCatalog::HeaderButton(), Style::kButtonHeight / 2);
    auto& text = Style::Label(e, "Label", 44, ThemeCatalog::PrimaryText());
    text.text = label;
    text.bold = true;
    text.element().Stretch();
    return e.AddComponent<platform::Button>();
}
}  // namespace

PlaceholderScreenBuilder::Popup FriendScreens::BuildPopup(Element& parent) {
    PlaceholderScreenBuilder::Popup out;
    auto& root = parent.AddChild(Controller::ShareFriendPanelController::kPopupId);
    root.Stretch();
    out.root = &root;
    root.AddComponent<platform::CanvasGroup>();
    root.AddComponent<platform::Image>(platform::Color(0, 0, 0, 0.55f));
    // Singletons wake only once the scene is built: the panel is found by type.
    auto* panelController = parent.scene().FindFirst<Controller::ShareFriendPanelController>();

    auto& panel = root.AddChild("Panel");
    panel.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({960, 1020}).SetPosition({0, -150});
    Style::Panel(panel, ThemeCatalog::PanelBackground(), Style::kPanelRadius);

    auto& info = Style::Label(panel, "InfoText", 46, ThemeCatalog::PrimaryText());
    out.title = &info;
    info.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-260, 220}).SetPosition({0, -60});
    info.autoSize = true;

    auto& close = Style::IconButton(panel, "CloseButton", kCloseGlyph);
    close.element().AddComponent<Manager::AccessibleName>("common_close");
    out.closeButton = &close;
    close.element().SetAnchor({1, 1}).SetPosition({-(30 + 55), -(30 + 55)});

    // The word: five slots, the caret under the next one, the hint while empty.
    auto& field = panel.AddChild("InputField");
    field.SetAnchor({0.5f, 1}).SetSize({5 * kSlotSize + 4 * kSlotGap, kSlotSize + 40}).SetPosition({0, -400});
    auto& input = field.AddComponent<Controller::ChallengeFriendInputFieldController>();
    input.slotStep = kSlotSize + kSlotGap;
    for (int i = 0; i < 5; ++i) {
        auto& slot = field.AddChild("Slot_" + std::to_string(i));
        slot.SetAnchor({0.5f, 0.5f}).SetSize({kSlotSize, kSlotSize}).SetPosition({(i - 2) * input.slotStep, 10});
        Style::Panel(slot, ThemeCatalog::PageBackground(), 22);
        auto& letter = Style::Label(slot, "Letter", 80, ThemeCatalog::PrimaryText());
        letter.bold = true;
        letter.element().Stretch();
        input.letterSlots.push_back(&letter);
    }
    auto& typed = Style::Label(field, "InputText", 1, ThemeCatalog::PrimaryText());
    typed.element().SetSize({0, 0});  // the slots show the word; this keeps it as one text
    input.InputText = &typed;
    auto& cursor = field.AddChild("Cursor");
    cursor.SetAnchor({0.5f, 0}).SetSize({kSlotSize - 30, 10});
    Style::Panel(cursor, ThemeCatalog::Accent(), 5);
    input.Cursor = &cursor;
    auto& hint = Style::Label(panel, "PlaceHolder", 38, ThemeCatalog::SecondaryText(), "friend_word_placeholder");
    hint.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 70}).SetPosition({0, -585});
    input.PlaceHolder = &hint.element();

    auto& warning = Style::Label(panel, "WarningText", 46, ThemeCatalog::PrimaryText());
    warning.bold = true;
    warning.element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 80}).SetPosition({0, -660});
    input.warningText = &warning;

    // Challenge: the general share, and the two messaging apps where installed.
    auto& shares = panel.AddChild("ShareContainer");
    shares.SetAnchor({0.5f, 0}).SetSize({900, Style::kButtonHeight}).SetPosition({0, 80 + Style::kButtonHeight / 2});
    input.shareContainer = &shares;
    auto& other = Style::WideButton(shares, "OtherShareButton", "friend_share");
    other.element().SetAnchor({0.5f, 0.5f}).SetSize({520, Style::kButtonHeight});
    auto& icon = other.element().AddChild("Icon");
    icon.SetAnchor({0, 0.5f}).SetSize({80, 80}).SetPosition({70, 0});
    auto& iconText =
        icon.AddComponent<platform::Text>(platform::Utf::FromCodePoint(kShareGlyph), 56, platform::Color::White());
    iconText.iconFont = "MaterialIcons";
    other.element().Find("Label")->Stretch(120, 30, 0, 0);
    input.OtherShareButton = &other;
    input.WhatsappShareButton = &RoundShare(shares, "WhatsappShareButton", "W", -360);
    input.TwitterShareButton = &RoundShare(shares, "TwitterShareButton", "X", 360);

    // Pass: play the word on this device.
    auto& play = Style::WideButton(panel, "PlayButton", "main_play");
    play.element().SetAnchor({0.5f, 0}).SetSize({520, Style::kButtonHeight}).SetPosition({0, 80 + Style::kButtonHeight / 2});
    input.playForPassToFriendButton = &play;
    for (auto* button : {&play, &other, input.WhatsappShareButton, input.TwitterShareButton})
        button->element().AddComponent<platform::CanvasGroup>();
    input.Setup();

    // The keyboards, across the bottom of the screen.
    auto& keys = root.AddChild("Keyboard");
    keys.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, 3 * (KeyboardBuilder::kKeyHeight + 18) + 100}).SetPosition({0, 0});
    Style::Panel(keys, ThemeCatalog::PanelBackground(), 0);
    auto& keyArea = keys.AddChild("Keys");
    keyArea.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 0}).SetPosition({0, -20});
    auto layouts = KeyboardBuilder::Build(keyArea, KeyboardBuilder::Mode::FriendWord);

    out.popup = &root.AddComponent<PelmoUI::PelmoPopupChild>();
    out.popup->id = Controller::ShareFriendPanelController::kPopupId;
    PelmoUI::PelmoPopupChild* popup = out.popup;
    close.AddListener([popup] {
        popup->Close();
        if (auto* p = Controller::ShareFriendPanelController::instance) p->ClosePanel();
    });
    if (panelController) {
        panelController->infoText = &info;
        panelController->inputField = &input;
        panelController->Keyboards = layouts;
    }
    return out;
}

}  // namespace Scripts::Builder
