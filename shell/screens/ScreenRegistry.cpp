#include "shell/screens/ScreenRegistry.h"

#include "core/GameManager.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/AccessibleName.h"
#include "ui/pelmoui/BackButtonController.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/GeneralPopUpBuilder.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIFixPage.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "ui/pelmoui/PelmoUIPage.h"
#include "ui/pelmoui/PelmoUIPopup.h"
#include "shell/leaderboard/LeaderboardPageBuilder.h"
#include "shell/leaderboard/UserNamePopupBuilder.h"
#include "shell/screens/LanguagePopupBuilder.h"
#include "shell/mainpage/ExitPopupBuilder.h"
#include "shell/mainpage/MainPageBuilder.h"
#include "shell/screens/PlaceholderScreenBuilder.h"
#include "shell/howtoplay/TutorialScreens.h"
#include "shell/settings/RatePopupBuilder.h"
#include "shell/settings/SettingsPopupBuilder.h"
#include "shell/statistics/StatisticPageBuilder.h"
#include "shell/levelend/FriendEndPageBuilder.h"
#include "shell/levelend/LosePopupBuilder.h"
#include "shell/levelend/WinPageBuilder.h"
#include "shell/friends/FriendScreens.h"

namespace Scripts::Builder {

using platform::Element;
using PelmoUI::UIType;
using Effect = PelmoUI::UIChildBase::EffectType;

namespace {
constexpr const char* kGamePlayId = "GamePlay";
constexpr const char* kMainId = "Main";
// Pages fade; the pages reached from several places slide in from the right.
constexpr float kPageSeconds = 0.3f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kPopupSeconds = 0.3f;

// The main page's play button starts the level at the player's counter on
// the game page.
void PlayLevel() {
    if (auto* gm = Manager::GameManager::instance) gm->NextWord();
}

void LayOut(PelmoUI::UIChildBase& screen, const ScreenRegistry::Entry& entry) {
    screen.id = entry.id;
    if (entry.type == UIType::Popup) {
        screen.effectType = Effect::Popup;
        screen.animationDuration = kPopupSeconds;
        screen.animationType = platform::Ease::OutCubic;
        return;
    }
    screen.backId = entry.backId;
    if (entry.backController) {
        screen.effectType = Effect::Horizontal;
        screen.animationDuration = kSlideSeconds;
        screen.animationType = platform::Ease::OutCubic;
    } else {
        screen.effectType = Effect::Alpha;
        screen.animationDuration = kPageSeconds;
    }
}
}  // namespace

const std::vector<ScreenRegistry::Entry>& ScreenRegistry::Entries() {
    static const std::vector<Entry> entries = {
        // id, layer, title key, back id, isNotBaseClose, back controller
        {"Main", UIType::Page, "game_name", "", false, false},
        {"GamePlay", UIType::Page, "", "", false, false},
        {"Win", UIType::Page, "win_title", "Main", false, false},
        {"Skip", UIType::Page, "skip_title", "Main", false, false},
        {"WinPasstoFriend", UIType::Page, "friend_win_title", "Main", false, false},
        {"LosePassToFriend", UIType::Page, "friend_lose_title", "Main", false, false},
        {"Shop", UIType::Page, "shop_title", "GamePlay", false, true},
        {"Statistic", UIType::Page, "statistics_title", "Main", false, true},
        {"SpinWheel", UIType::Page, "spin_title", "Main", false, true},
        {"LeaderBoard", UIType::Page, "leaderboard_title", "Main", false, false},
        // The lose popup and the tutorial steps are left only through their own buttons.
        {"Lose", UIType::Popup, "lose_title", "", true, false},
        {"LevelExit", UIType::Popup, "level_lose_exit", "", false, false},
        {"ExitGame", UIType::Popup, "exit_game_question", "", false, false},
        {"Settings", UIType::Popup, "settings_title", "", false, false},
        {"LanguageSelect", UIType::Popup, "language_select_title", "", false, false},
        {"ResetStatistic", UIType::Popup, "reset_statistics_question", "", false, false},
        {"HowtoPlay", UIType::Popup, "how_to_play_title", "", false, false},
        {"TutorialStart", UIType::Popup, "", "", true, false},
        {"Tutorial", UIType::Popup, "", "", true, false},
        {"Tutorial1", UIType::Popup, "", "", true, false},
        {"Tutorial2", UIType::Popup, "", "", true, false},
        {"Tutorial3", UIType::Popup, "", "", true, false},
        {"TutorialFinish", UIType::Popup, "", "", true, false},
        {"Rewarded", UIType::Popup, "free_coins", "", false, false},
        {"UserName", UIType::Popup, "username_title", "", false, false},
        {"RateUs", UIType::Popup, "rate_title", "", false, false},
        {"PassToAFriend", UIType::Popup, "pass_to_friend_button_label", "", false, false},
    };
    return entries;
}

const ScreenRegistry::Entry* ScreenRegistry::Find(std::string_view id) {
    for (auto& e : Entries())
        if (id == e.id) return &e;
    return nullptr;
}

ScreenRegistry::Layers ScreenRegistry::CreateLayers(Element& root) {
    Layers layers;
    auto& canvas = root.AddChild("UI");
    canvas.Stretch();
    // The game's surface as a screen reader names it (in the browser, the canvas's label).
    canvas.AddComponent<Scripts::Manager::AccessibleName>("a11y_game");
    layers.canvas = &canvas;
    layers.manager = &canvas.AddComponent<PelmoUI::PelmoUIManager>();
    layers.backButtons = &canvas.AddComponent<PelmoUI::BackButtonController>();

    auto& pages = canvas.AddChild("Pages");
    pages.Stretch();
    layers.pages = &pages;
    layers.pageLayer = &pages.AddComponent<PelmoUI::PelmoUIPage>();
    layers.pageLayer->startPageId = "Main";

    auto& fixPages = canvas.AddChild("FixPages");
    fixPages.Stretch();
    layers.fixPages = &fixPages;
    layers.fixPageLayer = &fixPages.AddComponent<PelmoUI::PelmoUIFixPage>();

    auto& popups = canvas.AddChild("Popups");
    popups.Stretch();
    layers.popups = &popups;
    layers.popupLayer = &popups.AddComponent<PelmoUI::PelmoUIPopup>();
    return layers;
}

PelmoUI::PelmoPageChild& ScreenRegistry::MakePage(Element& root, const Entry& entry) {
    auto* page = root.GetComponent<PelmoUI::PelmoPageChild>();
    if (!page) page = &root.AddComponent<PelmoUI::PelmoPageChild>();
    if (!root.GetComponent<platform::CanvasGroup>()) root.AddComponent<platform::CanvasGroup>();
    LayOut(*page, entry);
    if (entry.backController && !root.GetComponent<PelmoUI::BackPageController>())
        root.AddComponent<PelmoUI::BackPageController>()._backPageId = entry.backId;
    return *page;
}

void ScreenRegistry::BuildScreens(Layers& layers, Element& gamePage) {
    for (auto& entry : Entries()) {
        // A screen another builder made already (the shop, the spin wheel,
        // the video popup) is only registered.
        if (Element* made = (entry.type == UIType::Page ? layers.pages : layers.popups)->Find(entry.id)) {
            if (entry.type == UIType::Page) {
                MakePage(*made, entry);
            } else if (auto* popup = made->GetComponent<PelmoUI::PelmoPopupChild>()) {
                LayOut(*popup, entry);
                popup->isNotBaseClose = entry.isNotBaseClose;
                made->localScale = {0, 0, 0};
            }
            continue;
        }
        if (entry.type == UIType::Page) {
            if (std::string_view(entry.id) == kGamePlayId) {
                MakePage(gamePage, entry);
                continue;
            }
            // The statistics page (its manager sits on the canvas, which stays shown).
            if (std::string_view(entry.id) == "Statistic") {
                MakePage(*StatisticPageBuilder::Build(*layers.pages, *layers.canvas).root, entry);
                continue;
            }
            // The main page: logo, play and the buttons to the other screens.
            if (std::string_view(entry.id) == kMainId) {
                MakePage(*MainPageBuilder::Build(*layers.pages, PlayLevel).root, entry);
                continue;
            }
            if (std::string_view(entry.id) == "LeaderBoard") {
                MakePage(*LeaderboardPageBuilder::Build(*layers.pages).root, entry);
                continue;
            }
            // The win page.
            if (std::string_view(entry.id) == "Win") {
                MakePage(*WinPageBuilder::Build(*layers.pages).root, entry);
                continue;
            }
            // The short endings of a friend's word.
            if (std::string_view(entry.id) == "WinPasstoFriend") {
                MakePage(*FriendEndPageBuilder::BuildWin(*layers.pages).root, entry);
                continue;
            }
            if (std::string_view(entry.id) == "LosePassToFriend") {
                MakePage(*FriendEndPageBuilder::BuildLose(*layers.pages).root, entry);
                continue;
            }
            auto built = PlaceholderScreenBuilder::BuildPage(*layers.pages, entry.id, entry.titleKey);
            MakePage(*built.root, entry);
        } else {
            // The lose popup (hidden by its scale until first opened, as below).
            if (std::string_view(entry.id) == "Lose") {
                auto lose = LosePopupBuilder::Build(*layers.popups);
                LayOut(*lose.popup, entry);
                lose.popup->isNotBaseClose = entry.isNotBaseClose;
                lose.root->localScale = {0, 0, 0};
                continue;
            }
            // The tutorial steps and how-to-play have their own layouts.
            auto tutorial = TutorialScreens::BuildPopup(*layers.popups, entry.id);
            const std::string_view id = entry.id;
            auto built = tutorial                                          ? *tutorial
                         : id == "LanguageSelect"                          ? LanguagePopupBuilder::Build(*layers.popups)
                         : id == "UserName"                                ? UserNamePopupBuilder::Build(*layers.popups)
                         : id == "Settings"                                ? SettingsPopupBuilder::Build(*layers.popups)
                         : id == "RateUs"                                  ? RatePopupBuilder::Build(*layers.popups)
                         : id == "PassToAFriend"                           ? FriendScreens::BuildPopup(*layers.popups)
                         : id == "LevelExit" || id == "ExitGame" || id == "ResetStatistic"
                             ? ExitPopupBuilder::Build(*layers.popups, entry.id, entry.titleKey)
                                                                          : PlaceholderScreenBuilder::BuildPopup(*layers.popups, entry.id, entry.titleKey);
            LayOut(*built.popup, entry);
            built.popup->isNotBaseClose = entry.isNotBaseClose;
            // Hidden by its scale until first opened, so the closing every
            // popup plays at start cannot be seen.
            built.root->localScale = {0, 0, 0};
        }
    }
    layers.generalPopUp = &PelmoUI::GeneralPopUpBuilder::Build(*layers.canvas);
    FriendScreens::BuildOverlays(*layers.canvas);
}

}  // namespace Scripts::Builder
