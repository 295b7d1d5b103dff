#include "shell/splash/SplashBuilder.h"

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "shell/splash/SplashScript.h"
#include "ui/pelmoui/FullScreenPanel.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

Controller::SplashScript& SplashBuilder::Build(Element& canvas, std::function<std::string()> deviceLanguage) {
    auto& scene = canvas.scene();
    scene.BeginBuild();
    auto& root = canvas.AddChild("Splash");
    root.Stretch();
    // Takes every touch while it shows.
    root.AddComponent<platform::Image>(ThemeCatalog::PageBackground().light);
    root.AddComponent<Theme::ThemeImageController>(ThemeCatalog::PageBackground().list());
    auto& title = root.AddChild("Title");
    title.Stretch(60, 60, 0, 0);
    auto& text = title.AddComponent<platform::Text>("", 120, ThemeCatalog::PrimaryText().light);
    text.bold = true;
    title.AddComponent<Theme::ThemeTextController>(ThemeCatalog::PrimaryText().list());
    title.AddComponent<Manager::LocalizedText>("game_name");

    // Back does nothing while it shows; a link waits for its end.
    root.AddComponent<PelmoUI::FullScreenPanel>();
    auto& splash = root.AddComponent<Controller::SplashScript>();
    splash.deviceLanguage = std::move(deviceLanguage);
    splash.languageChosen = [](const std::string& code) {
        auto* l10n = Manager::LocalizationManager::instance;
        if (!l10n || code.empty() || code == l10n->language) return;
        l10n->OnClickLanguageButton(code);
        l10n->CloseLanguagePanelWithChaging();
    };
    Element* rootPtr = &root;
    splash.loadGameScene = [rootPtr] { rootPtr->scene().Destroy(*rootPtr); };
    scene.EndBuild();
    return splash;
}

}  // namespace Scripts::Builder
