// Back with a full-screen panel over the screens (the after-shop offer, the
// ads, the share sheet, consent, a booster's spotlight, the message popup,
// the welcome page, the splash): the top-most thing on screen answers, never
// a page or popup hidden under it. Run with the test ad network and with the
// default house ads (banner shown).
#include <gtest/gtest.h>

#include <functional>

#include "TestGame.h"
#include "core/TutorialManager.h"
#include "economy/AdsManager.h"
#include "economy/RewardedPanelController.h"
#include "online/GDPRController.h"
#include "platform/Element.h"
#include "shell/AppStart.h"
#include "shell/ads/HouseAdScreens.h"
#include "shell/friends/ShareSheetPanel.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "ui/pelmoui/FullScreenPanel.h"
#include "ui/pelmoui/GeneralPopUp.h"

namespace {

using testing_support::TestGame;

struct Case {
    const char* name;
    const char* root;  // the panel's root under the scene root
    std::function<void(TestGame&)> open;
    bool backCloses;  // false: back is swallowed and the panel stays
};

bool Shown(TestGame& game, const char* root) {
    auto* element = game.scene().root().Find(root);
    auto* panel = element ? element->GetComponent<PelmoUI::FullScreenPanel>() : nullptr;
    return panel && panel->IsShown();
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"after-shop offer", "UI/AfterShopPanel",
         [](TestGame&) { Scripts::Controller::RewardedPanelController::instance->OpenPanel(); }, true},
        {"share sheet", "UI/ShareSheet",
         [](TestGame& game) {
             game.scene().FindFirst<Scripts::Controller::ShareSheetPanel>()->Present(
                 {"Subject", "text", "https://links.test/l/1", "", ""}, {"clipboard"},
                 [](const std::string&) { return platform::DesktopShareSheet::Outcome{true, ""}; });
         },
         true},
        {"message popup", "UI/GeneralPopUp",
         [](TestGame&) { PelmoUI::GeneralPopUp::instance->SetMessage("Hello").SetIsConfirm(false).Open(); }, true},
        {"welcome page from the settings", "UI/HowToPlayWelcome",
         [](TestGame&) { Scripts::Manager::HowToPlayManager::instance->Open(true); }, true},
        {"welcome page of a first start", "UI/HowToPlayWelcome",
         [](TestGame&) { Scripts::Manager::HowToPlayManager::instance->DecideAndShow(); }, false},
        {"consent", "UI/Consent", [](TestGame&) { Scripts::Service::GDPRController::instance->OpenGdprScreen(); },
         false},
        {"booster spotlight", "UI/TutorialPanel",
         [](TestGame& game) {
             Scripts::Manager::TutorialManager::instance->TutorialThis(
                 *game.scene().root().Find("UI/Pages/Main/PlayButton"), "Tap here", nullptr);
         },
         false},
        {"splash", "UI/Splash", [](TestGame& game) { Scripts::Shell::AppStart::Begin(*game.game().ui.canvas); },
         false},
    };
    return cases;
}

void BackClosesOnlyTheTopMostPanel(bool houseAds) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(std::string(c.name) + (houseAds ? " (house ads)" : " (test network)"));
        auto options = TestGame::Options::WithHouseAds(houseAds);
        TestGame game(options);
        game.Advance(3.5f);
        c.open(game);
        game.Advance(0.4f);
        ASSERT_TRUE(Shown(game, c.root));
        game.Run("back\nadvance 0.5");
        auto state = game.State();
        EXPECT_EQ(Shown(game, c.root), !c.backCloses);
        EXPECT_EQ(state["popups"].size(), 0u) << "nothing opened under the panel: " << state["popups"].dump();
        EXPECT_EQ(state["page"], "Main");
        if (!c.backCloses) continue;
        // With the panel gone, back reaches the page again.
        game.Run("back\nadvance 1");
        EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"ExitGame"}));
    }
}

TEST(FullScreenBack, BackClosesOnlyTheTopMostPanelWithTheTestNetwork) { BackClosesOnlyTheTopMostPanel(false); }
TEST(FullScreenBack, BackClosesOnlyTheTopMostPanelWithTheHouseAds) { BackClosesOnlyTheTopMostPanel(true); }

// A full-screen ad swallows back until its close button shows, then back
// closes it as that button does.
TEST(FullScreenBack, BackClosesAnInterstitialOnlyOnceItCanBeClosed) {
    auto options = TestGame::Options::WithHouseAds();
    TestGame game(options);
    game.Advance(3.5f);
    auto* ads = Scripts::Manager::AdsManager::instance;
    ASSERT_TRUE(ads->interstitialLoaded());
    ads->ShowInterstitial();
    game.Advance(1);
    ASSERT_TRUE(Shown(game, "UI/Ads/Interstitial"));
    game.Run("back\nadvance 1");
    EXPECT_TRUE(Shown(game, "UI/Ads/Interstitial"));
    EXPECT_EQ(game.State()["popups"].size(), 0u);
    game.Advance(5);  // the close button shows
    game.Run("back\nadvance 1");
    EXPECT_FALSE(Shown(game, "UI/Ads/Interstitial"));
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_EQ(game.State()["popups"].size(), 0u);
}

// A popup drawn over a panel (popups lie over the welcome page) answers first.
TEST(FullScreenBack, APopupOverTheWelcomePageClosesFirst) {
    TestGame game;
    game.Advance(3.5f);
    Scripts::Manager::HowToPlayManager::instance->Open(true);
    game.Run("howtoplay\nadvance 1");
    ASSERT_EQ(game.State()["popups"], nlohmann::json::array({"HowtoPlay"}));
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["popups"].size(), 0u);
    EXPECT_TRUE(Shown(game, "UI/HowToPlayWelcome"));
    game.Run("back\nadvance 1");
    EXPECT_FALSE(Shown(game, "UI/HowToPlayWelcome"));
}

// Keys typed on the physical keyboard while a full-screen panel lies over the
// level (here the after-shop offer) go nowhere; with it gone they type again.
TEST(FullScreenBack, KeysTypedUnderAFullScreenPanelGoNowhere) {
    TestGame game;
    game.Start(u"CRANE");
    Scripts::Controller::RewardedPanelController::instance->OpenPanel();
    game.Run("advance 0.5\ninput AB");
    EXPECT_EQ(game.State()["level"]["typed"], "");
    Scripts::Controller::RewardedPanelController::instance->ClosePanel();
    game.Run("advance 1\ninput AB");
    EXPECT_EQ(game.State()["level"]["typed"], "AB");
}

}  // namespace
