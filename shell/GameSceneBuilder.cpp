#include "shell/GameSceneBuilder.h"

#include "core/DictionaryManager.h"
#include "core/AccessibilityLabeler.h"
#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/LevelEndManager.h"
#include "core/LevelEvents.h"
#include "core/SubmitButtonController.h"
#include "core/SubmitNotificationCheck.h"
#include "core/TutorialManager.h"
#include "economy/AdsManager.h"
#include "economy/BrushBoosterManager.h"
#include "economy/EconomyLevelHooks.h"
#include "economy/RewardedButtonController.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "services/GameDataController.h"
#include "economy/NoAdsManager.h"
#include "economy/SpinWheelManager.h"
#include "economy/ShopManager.h"
#include "services/AnalyticsService.h"
#include "services/AttributionEventManager.h"
#include "online/BackendController.h"
#include "online/DynamicLinksService.h"
#include "online/FacebookService.h"
#include "online/GDPRController.h"
#include "online/IOS14Support.h"
#include "online/NotificationManager.h"
#include "online/Notifications.h"
#include "online/InternetConnectionChecker.h"
#include "online/OnlineLevelHooks.h"
#include "online/OnlineServices.h"
#include "online/RateManager.h"
#include "services/RemoteConfigService.h"
#include "online/ServerSettings.h"
#include "online/ServiceProviders.h"
#include "online/ShareManager.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "ui/LocalizationManager.h"
#include "core/StatisticManager.h"
#include "ui/ThemeManager.h"
#include "shell/economy/EconomyScreens.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/TutorialScreens.h"
#include "shell/settings/ConsentPanelBuilder.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Builder {

GameSceneBuilder::Game GameSceneBuilder::Build(platform::Scene& scene) {
    Game game;
    scene.BeginBuild();
    // The page framework first: its screens are registered before anything else starts.
    game.ui = ScreenRegistry::CreateLayers(scene.root());
    auto& managers = scene.root().AddChild("Managers");
    game.managers = &managers;
    // The level's moments, and the economy's and online features' handlers of them.
    auto& levelEvents = managers.AddComponent<Manager::LevelEvents>();
    Booster::EconomyLevelHooks::Connect(levelEvents);
    Service::OnlineLevelHooks::Connect(levelEvents);
    auto& localization = managers.AddComponent<Manager::LocalizationManager>();
    managers.AddComponent<Theme::ThemeManager>();
    managers.AddComponent<Manager::DictionaryManager>();
    managers.AddComponent<Manager::GameManager>();
    managers.AddComponent<Manager::AccessibilityLabeler>();
    managers.AddComponent<Manager::LevelEndManager>();
    managers.AddComponent<Manager::TutorialManager>();
    managers.AddComponent<Booster::BulbBoosterManager>();
    managers.AddComponent<Booster::EraserBoosterManager>();
    managers.AddComponent<Booster::BrushBoosterManager>();
    managers.AddComponent<Controller::ShareFriendPanelController>();
    managers.AddComponent<Manager::AdsManager>();
    managers.AddComponent<Controller::RewardedButtonController>();
    managers.AddComponent<Manager::NoAdsManager>();
    managers.AddComponent<Manager::SpinWheelManager>();
    managers.AddComponent<Manager::RateManager>();

    // Remote configuration, analytics, attribution, social SDK and the
    // platform check that switches them on (desktop layers unless a test
    // installed fakes).
    std::shared_ptr<platform::AdNetwork> adNetwork;
    {
        auto providers = Service::ServiceProviders::Make();
        adNetwork = providers.ads;
        managers.AddComponent<Service::RemoteConfigService>().UseProvider(providers.remoteConfig);
        managers.AddComponent<Service::AnalyticsService>().UseSink(providers.analytics);
        managers.AddComponent<Service::AttributionEventManager>().UseSink(providers.attribution);
        managers.AddComponent<Service::FacebookService>().UseSdk(providers.social);
        {
            auto& links = managers.AddComponent<Service::DynamicLinksService>();
            links.UsePlatformServices(providers.platformServices);
            links.UseDeepLinks(providers.deepLinks);
        }
    }

    // Connectivity check and game backend: the checker first, the controller
    // asks it at start-up. Desktop implementations unless a test installed others.
    {
        const auto& settings = platform::Settings::Current();
        auto online = Service::OnlineServices::Current();
        auto& connectivity = managers.AddComponent<Service::InternetConnectionChecker>();
        connectivity.probe = online->MakeProbe(Service::ServerSettings::ProbeUrl(settings));
        auto& backend = managers.AddComponent<Service::BackendController>();
        backend.serverType = Service::ServerSettings::SelectedType(settings);
        backend.isTesting = settings.Bool("backendTesting.enabled");
        backend.testId = settings.String("backendTesting.customId");
        backend.clientFactory = [online](const platform::BackendAddress& address) {
            return online->MakeClient(address);
        };
    }

    // Coins, the played-word counter and the share door (the game page's
    // header shows the coins; flying coins are made on the canvas).
    {
        managers.AddComponent<Manager::ShopManager>().parentCanvas = game.ui.canvas;
        managers.AddComponent<Controller::GameDataController>();
        managers.AddComponent<Manager::ShareManager>();
    }

    // Reminders, push messages, the tracking prompt's settings and the
    // consent check (its panel lies over every screen, built below).
    Service::GDPRController* consent = nullptr;
    {
        auto& reminders = managers.AddComponent<Manager::NotificationManager>();
        for (int i = 0; i < 3; ++i) reminders.notifications.push_back({"Wordveil", "", "wordveil_small", "wordveil_large"});
        managers.AddComponent<Service::Notifications>();
        managers.AddComponent<Service::IOS14Support>();
        const auto& settings = platform::Settings::Current();
        consent = &managers.AddComponent<Service::GDPRController>();
        consent->http = Service::OnlineServices::Current()->Http();
        consent->geoUrl = Service::ServerSettings::GeoUrl(settings);
        consent->serverKey =
            Service::ServerSettings::Read(settings, Service::ServerSettings::SelectedType(settings)).serverKey;
        consent->termsUrl = settings.String("consent.termsPage");
        consent->privacyUrl = settings.String("consent.privacyPage");
    }

    game.gamePage = GamePageBuilder::Build(*game.ui.pages, managers);
    EconomyScreens::BuildScreens(game.ui, game.gamePage, managers);
    ScreenRegistry::BuildScreens(game.ui, *game.gamePage.root);
    EconomyScreens::BuildOverlays(game.ui, managers, adNetwork);
    // Tutorial: its popups go to the tutorial manager; the spotlight overlay
    // and the welcome page, whose play button starts the game.
    TutorialScreens::Connect(game.ui, managers);
    ConsentPanelBuilder::Build(*game.ui.canvas, *consent);
    managers.GetComponent<Manager::GameManager>()->isTestNextTutorial =
        platform::Settings::Current().Bool("isTestNextTutorial");
    managers.GetComponent<Manager::HowToPlayManager>()->startGame = [] {
        if (auto* gm = Manager::GameManager::instance) gm->StartGame();
    };

    localization.reloadWordLists = [] {
        return Manager::DictionaryManager::instance ? Manager::DictionaryManager::instance->LoadWordLists()
                                                    : platform::Routine();
    };
    localization.rebuildKeyboard = [] {
        if (auto* keyboard = Manager::KeyboardManager::instance) keyboard->SetKeyboard();
    };
    localization.clearLevelGuesses = [] {
        if (auto* gm = Manager::GameManager::instance) {
            gm->ForgetSavedGuesses();
            gm->RestartLevelInPlay();
        }
    };
    localization.reloadStatistics = [] {
        if (auto* stats = Manager::StatisticManager::instance) stats->DataInit();
    };
    // Texts the level components keep themselves follow a change of language.
    localization.languageChanged.push_back([] {
        for (auto* check : platform::Scene::Current()->FindAll<Controller::SubmitNotificationCheck>()) {
            check->RefreshTexts();
            check->ResetText();
        }
        for (auto* submit : platform::Scene::Current()->FindAll<Controller::SubmitButtonController>())
            submit->SetWarningTexts();
    });
    localization.openLanguagePopup = [] {
        PelmoUI::PelmoUIManager::Open(Manager::LocalizationManager::kLanguagePopupId, PelmoUI::UIType::Popup);
    };
    localization.closeLanguagePopup = [] {
        auto* popup = PelmoUI::PelmoUIManager::GetPopup(Manager::LocalizationManager::kLanguagePopupId);
        if (popup && popup->element().activeSelf()) popup->Close();
    };
    scene.EndBuild();
    return game;
}

}  // namespace Scripts::Builder
