#include "shell/leaderboard/UserNamePopupBuilder.h"

#include "online/UserNamePanel.h"
#include "online/UserNameRule.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "shell/leaderboard/LeaderboardStyle.h"
#include "shell/mainpage/UIShakeEffect.h"
#include "ui/LocalizedText.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using platform::Text;
using Style = LeaderboardStyle;
using Theme::ThemeCatalog;

PlaceholderScreenBuilder::Popup UserNamePopupBuilder::Build(Element& popups) {
    auto popup = PlaceholderScreenBuilder::BuildPopup(popups, "UserName", "username_title");
    Element& root = *popup.root;
    Element& panel = *root.Find("Panel");
    panel.SetSize({920, 860});
    popup.title->element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-300, 130}).SetPosition({0, -45});

    auto& info = Style::Label(panel, "Info", "username_info", 38, ThemeCatalog::SecondaryText());
    info.element().SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({780, 110}).SetPosition({0, -190});

    // The name input: a field with the typed text, its placeholder and a caret.
    auto& field = panel.AddChild("NameInput");
    field.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({780, 130}).SetPosition({0, -330});
    Style::Themed(field, ThemeCatalog::HeaderButton(), Sprite::Rounded("username_field", 36));
    auto line = [&field](const char* name, Theme::ThemeCatalog::Pair colours) -> Text& {
        auto& e = field.AddChild(name);
        e.Stretch(40, 40, 0, 0);
        auto& t = Style::ThemedText(e, "", 48, colours);
        t.alignment = Text::Align::Left;
        t.wrap = false;
        t.autoSize = true;
        t.minFontSize = 28;
        t.richText = false;
        return t;
    };
    auto& text = line("Text", ThemeCatalog::PrimaryText());
    auto& textElement = text.element();
    auto& placeholder = line("Placeholder", ThemeCatalog::SecondaryText());
    auto& placeholderElement = placeholder.element();
    placeholderElement.AddComponent<Manager::LocalizedText>("username_placeholder");
    auto& caret = textElement.AddChild("Caret");
    caret.SetAnchor({0, 0.5f}).SetPivot({0, 0.5f}).SetSize({6, 70}).SetPosition({0, 0});
    Style::Themed(caret, ThemeCatalog::Accent());
    caret.GetComponent<platform::Image>()->raycastTarget = false;
    caret.SetActive(false);
    auto& input = field.AddComponent<platform::TextInput>();
    input.textComponent = &text;
    input.placeholder = &placeholder;
    input.caret = &caret;
    input.characterLimit = Service::UserNameRule::kMaxLength;
    input.accepts = [](char32_t c) { return Service::UserNameRule::Allows(c); };
    auto& shake = field.AddComponent<Effect::UIShakeEffect>();
    shake.duration = 0.15f;
    shake.strenght = 1.08f;

    auto& notification = Style::Label(panel, "TakenNotification", "username_taken", 36, Style::Warning());
    notification.bold = true;
    notification.maxLines = 2;
    notification.element().SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize({780, 100}).SetPosition({0, -475});
    notification.element().localScale = {0, 0, 0};

    auto& save = panel.AddChild("SaveButton");
    save.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({560, 140}).SetPosition({0, 70});
    Style::Themed(save, ThemeCatalog::Accent(), Sprite::Rounded("username_save", 48));
    auto& saveLabel = Style::Label(save, "Label", "username_save", 56, Style::OnAccent());
    saveLabel.bold = true;
    saveLabel.element().Stretch(20, 20, 0, 0);
    auto& saveButton = save.AddComponent<platform::Button>();

    auto& names = root.AddComponent<Controller::UserNamePanel>();
    names.userName = &input;
    names.notificationText = &notification.element();
    names.notificationLabel = notification.element().GetComponent<Manager::LocalizedText>();
    auto* shakePtr = &shake;
    names.shakeInput = [shakePtr] { shakePtr->PlayEffect(); };
    auto* namesPtr = &names;
    saveButton.AddListener([namesPtr] { namesPtr->SendUserName(); });
    input.onSubmit = [namesPtr](const std::string&) { namesPtr->SendUserName(); };
    input.onRefused = [namesPtr](char32_t c) { namesPtr->Refused(c); };
    return popup;
}

}  // namespace Scripts::Builder
