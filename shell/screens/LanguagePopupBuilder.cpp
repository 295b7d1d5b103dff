#include "shell/screens/LanguagePopupBuilder.h"

#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LanguageInfo.h"
#include "ui/LocalizationManager.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeManager.h"
#include "ui/ThemeTextController.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "shell/screens/LanguageButtonList.h"

namespace Scripts::Builder {

using platform::Element;
using platform::Sprite;
using Theme::ThemeCatalog;

namespace {
constexpr const char* kId = "LanguageSelect";

platform::Text& ThemedText(Element& e, float size, ThemeCatalog::Pair colours) {
    auto& t = e.AddComponent<platform::Text>("", size, colours.light);
    e.AddComponent<Theme::ThemeTextController>(colours.list());
    return t;
}

}  // namespace

PlaceholderScreenBuilder::Popup LanguagePopupBuilder::Build(Element& parent) {
    auto out = PlaceholderScreenBuilder::BuildPopup(parent, kId, "");
    Element& panel = *out.root->Find("Panel");
    panel.SetSize({920, 1240});
    // The placeholder's title becomes the first of the two titles.
    out.title->element().SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-200, 110}).SetPosition({0, -40});
    out.title->bold = true;

    auto& label = panel.AddChild("LanguageLabel");
    label.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-120, 70}).SetPosition({0, -150});
    auto& labelText = ThemedText(label, 40, ThemeCatalog::SecondaryText());

    auto& container = panel.AddChild("LanguageButtons");
    container.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({-100, 760}).SetPosition({0, -240});
    auto& grid = container.AddComponent<platform::GridLayoutGroup>();
    grid.cellSize = {390, 130};
    grid.cellSpacing = {30, 30};
    grid.constraintCount = 2;
    grid.childAlignment = platform::ChildAlignment::UpperCenter;

    auto& buttons = container.AddComponent<Controller::LanguageButtonList>();
    for (const auto& info : Util::LanguageInfo::All()) {
        std::string code(info.code);
        auto& b = container.AddChild("LanguageButton_" + code);
        b.SetSize({390, 130});
        auto& face = b.AddComponent<platform::Image>(Theme::ActiveTheme().tileNotFoundColor, Sprite::Rounded("language", 30));
        auto& button = b.AddComponent<platform::Button>();
        auto& name = b.AddChild("Label");
        name.Stretch(16, 16, 0, 0);
        auto& nameText = name.AddComponent<platform::Text>(std::string(info.nativeName), 46, platform::Color::White());
        nameText.bold = true;
        buttons.faces.push_back(&face);
        button.AddListener([code] {
            if (auto* l10n = Manager::LocalizationManager::instance) l10n->OnClickLanguageButton(code);
        });
    }

    auto& confirm = panel.AddChild("ConfirmButton");
    confirm.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({560, 130}).SetPosition({0, 60});
    confirm.AddComponent<platform::Image>(ThemeCatalog::Accent().light, Sprite::Rounded("confirm", 40));
    auto& confirmButton = confirm.AddComponent<platform::Button>();
    auto& confirmLabel = confirm.AddChild("Label");
    confirmLabel.Stretch(20, 20, 0, 0);
    auto& confirmText = confirmLabel.AddComponent<platform::Text>("", 50, platform::Color::White());
    confirmText.bold = true;

    // The manager binds the confirm button when it is created; the builder
    // runs inside the same build batch, so its fields are set first (the
    // singleton is not registered yet, so look the component up).
    if (auto* l10n = parent.scene().FindFirst<Manager::LocalizationManager>()) {
        l10n->selectLanguageText = out.title;
        l10n->languageLabelText = &labelText;
        l10n->ConfirmButtonText = &confirmText;
        l10n->confirmButton = &confirmButton;
        l10n->makeLanguageButtons = [] {};  // the buttons are made once, with the popup
        auto* list = &buttons;
        l10n->highlightLanguageButton = [list](int index) { list->Highlight(index); };
    }
    // The close button leaves without applying anything.
    out.closeButton->RemoveAllListeners();
    out.closeButton->AddListener([] {
        if (auto* l10n = Manager::LocalizationManager::instance) l10n->CloseLanguagePanel();
    });
    return out;
}

}  // namespace Scripts::Builder
