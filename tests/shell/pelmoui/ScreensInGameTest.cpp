/*
 * Runs the registered pages and popups inside a whole game and checks where they sit, how they
 * open and close, and where back leads. Screens are opened through PelmoUIManager, by clicking
 * their buttons or by driver commands, and the result is read from the page and popup list in the
 * game state. Opening and closing take time, so a step is followed by an Advance before the state
 * is read.
 */
#include <gtest/gtest.h>

#include "core/DictionaryManager.h"

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "shell/screens/ScreenRegistry.h"
#include "TestGame.h"

namespace {

using nlohmann::json;
using PelmoUI::PelmoUIManager;
using PelmoUI::UIType;
using Scripts::Builder::ScreenRegistry;
using testing_support::TestGame;

TEST(ScreensInGame, EveryIdIsRegisteredInItsLayerAndTheGameStartsOnMain) {
    TestGame game;
    game.Advance(1);  // the closings every popup plays at start
    auto state = game.State();
    EXPECT_EQ(state["page"], "Main");
    EXPECT_EQ(state["popups"], json::array());
    // Must list every registered id: the size check after the loop fails when a screen is added to
    // the registry and not here.
    const char* kIds[] = {"Main", "GamePlay", "Win", "Skip", "WinPasstoFriend", "LosePassToFriend", "Shop",
                          "Statistic", "SpinWheel", "LeaderBoard", "Lose", "LevelExit", "ExitGame", "Settings",
                          "LanguageSelect", "ResetStatistic", "HowtoPlay", "TutorialStart", "Tutorial", "Tutorial1",
                          "Tutorial2", "Tutorial3", "TutorialFinish", "Rewarded", "UserName", "RateUs", "PassToAFriend"};
    auto* ui = game.scene().root().Find("UI");
    ASSERT_NE(ui, nullptr);
    for (const char* id : kIds) {
        SCOPED_TRACE(id);
        auto* entry = ScreenRegistry::Find(id);
        ASSERT_NE(entry, nullptr);
        // Pages and popups are kept in separate layers and looked up by separate calls, so the
        // registered type decides which checks apply.
        if (entry->type == UIType::Page) {
            auto* page = PelmoUIManager::GetPage(id);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->element().parent(), ui->Find("Pages"));
            // Main is the one page active after the start; the others exist but are hidden.
            EXPECT_EQ(page->element().activeSelf(), std::string(id) == "Main");
            // The start page has no way back.
            if (std::string(id) != "GamePlay" && std::string(id) != "Main") {
                EXPECT_NE(page->element().Find("Header/BackButton"), nullptr);
            }
        } else {
            auto* popup = PelmoUIManager::GetPopup(id);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->element().parent(), ui->Find("Popups"));
            EXPECT_FALSE(popup->element().activeSelf());
            // The tutorial steps are left only forward, through their continue button.
            // The lose popup is left through its give-up and retry buttons.
            bool step = std::string(id).rfind("Tutorial", 0) == 0;
            const char* exit = step ? "Panel/ContinueButton" : std::string(id) == "Lose" ? "Panel/GiveUpButton" : "Panel/CloseButton";
            EXPECT_NE(popup->element().Find(exit), nullptr);
        }
    }
    EXPECT_EQ(ScreenRegistry::Entries().size(), std::size(kIds));
    // Popups draw above pages, the general popup above them, the share sheet
    // (which any screen may open) above those, and the consent panel, which
    // waits for an answer, above everything.
    EXPECT_LT(ui->Find("Pages")->GetSiblingIndex(), ui->Find("Popups")->GetSiblingIndex());
    EXPECT_LT(ui->Find("Popups")->GetSiblingIndex(), ui->Find("GeneralPopUp")->GetSiblingIndex());
    EXPECT_LT(ui->Find("GeneralPopUp")->GetSiblingIndex(), ui->Find("ShareSheet")->GetSiblingIndex());
    // A later sibling is drawn on top, so the last child covers everything else.
    EXPECT_EQ(ui->child(ui->childCount() - 1)->name(), "Consent");
    EXPECT_EQ(PelmoUIManager::GetPage("GamePlay")->element().Find("Keyboard") != nullptr, true);
}

TEST(ScreensInGame, DriverBackOnMainAsksToQuitAndBackAgainClosesTheQuestion) {
    TestGame game;
    // The question is a popup, so the page under it stays Main. The second back goes to the open
    // popup and does not ask again.
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["popups"], json::array({"ExitGame"}));
    EXPECT_EQ(game.State()["page"], "Main");
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["popups"], json::array());
}

TEST(ScreensInGame, StartingALevelShowsTheGamePageAndPlays) {
    TestGame game;
    game.UseWords("CRANE,APPLE");
    // The driver takes lower-case words; the state reports them in capitals. The last 2 s let the
    // row finish its reveal before its statuses are read.
    game.Run("start apple\nadvance 1\ntype crane\nkey ENTER\nadvance 2");
    auto state = game.State();
    EXPECT_EQ(state["page"], "GamePlay");
    EXPECT_EQ(state["level"]["guesses"], json::array({"CRANE"}));
    // Row 0, letter 4: the E of CRANE stands where APPLE has its E.
    EXPECT_EQ(state["level"]["rows"][0][4]["status"], 6);  // E revealed in place
    game.Run("back\nadvance 1");  // the game page has no back target: back changes nothing
    EXPECT_EQ(game.State()["page"], "GamePlay");
}

TEST(ScreensInGame, ThePlayButtonOfTheMainPageStartsTheLevelOnTheGamePage) {
    TestGame game;
    Scripts::Manager::DictionaryManager::instance->IncreaseLevel();  // past the tutorial of level 0
    game.Advance(1);
    // The level starts half a second after the page opens; its last tile takes letters 0.9 s later.
    auto out = game.Run("tap UI/Pages/Main/PlayButton\nadvance 1.5\ntype crane\nstate");
    // The whole output is parsed as one value, which works because state is the command here that
    // prints.
    auto state = json::parse(out);
    EXPECT_EQ(state["page"], "GamePlay");
    EXPECT_EQ(state["level"]["typed"], "CRANE");
    EXPECT_FALSE(PelmoUIManager::GetPage("Main")->element().activeSelf());
}

TEST(ScreensInGame, PlaceholderButtonsCloseAPopupAndStepBackFromAPage) {
    TestGame game;
    PelmoUIManager::Open("Settings", UIType::Popup);
    game.Advance(1);
    EXPECT_EQ(game.State()["popups"], json::array({"Settings"}));
    // Click calls the button directly, so this checks what the button does, not whether a tap can
    // reach it.
    PelmoUIManager::GetPopup("Settings")->element().Find("Panel/CloseButton")->GetComponent<platform::Button>()->Click();
    game.Advance(1);
    EXPECT_EQ(game.State()["popups"], json::array());

    PelmoUIManager::Open("LeaderBoard", UIType::Page);
    game.Advance(1);
    // The page was opened from Main, and its back button leads there again.
    PelmoUIManager::GetPage("LeaderBoard")->element().Find("Header/BackButton")->GetComponent<platform::Button>()->Click();
    game.Advance(1);
    EXPECT_EQ(game.State()["page"], "Main");
}

TEST(ScreensInGame, FromTheLosePopupToTheShopAndBackToTheLostLevel) {
    TestGame game;
    game.UseWords("CRANE,APPLE");
    game.Start(u"APPLE");
    PelmoUIManager::Open("Lose", UIType::Popup);
    game.Advance(1);
    auto* shop = PelmoUIManager::GetPage("Shop");
    auto* controller = shop->element().GetComponent<PelmoUI::BackPageController>();
    ASSERT_NE(controller, nullptr);
    // Has to be set before back is used. The id names a popup, not a page, so going back must
    // restore two things: the game page and the lose popup over it.
    controller->SetBackPageId("Lose");  // what the lose popup's shop button does
    PelmoUIManager::Open("Shop", UIType::Page);
    game.Advance(1);
    EXPECT_EQ(game.State()["page"], "Shop");
    // Opening a page closes the popup that was open, so Lose has to be opened anew on the way
    // back.
    EXPECT_EQ(game.State()["popups"], json::array());
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["page"], "GamePlay");
    EXPECT_EQ(game.State()["popups"], json::array({"Lose"}));
    game.Run("back\nadvance 1");  // the lose popup is not dismissed by back
    EXPECT_EQ(game.State()["popups"], json::array({"Lose"}));
}

TEST(ScreensInGame, TheLanguagePanelOpensAndClosesTheLanguagePopup) {
    TestGame game;
    auto* l10n = Scripts::Manager::LocalizationManager::instance;
    // Uses the localisation manager's own calls in place of the UI manager, and the popup still
    // appears in the common list.
    l10n->OpenLanguagePanel();
    game.Advance(1);
    EXPECT_EQ(game.State()["popups"], json::array({"LanguageSelect"}));
    l10n->CloseLanguagePanel();
    game.Advance(1);
    EXPECT_EQ(game.State()["popups"], json::array());
}

TEST(ScreensInGame, PlaceholderTitlesAreLocalised) {
    TestGame game;
    PelmoUIManager::Open("Shop", UIType::Page);
    game.Advance(1);
    auto* title = PelmoUIManager::GetPage("Shop")->element().Find("Header/Title")->GetComponent<platform::Text>();
    EXPECT_EQ(title->text, "Shop");
    // The tutorial steps have their own layout; its button label is localised too.
    auto* tutorial = PelmoUIManager::GetPopup("Tutorial2")->element().Find("Panel/ContinueButton/Label");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetComponent<platform::Text>()->text, "Continue");
}

}  // namespace
