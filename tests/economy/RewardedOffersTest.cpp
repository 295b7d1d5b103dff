/*
 * Plays the game through TestGame with a fake ad network and checks what a rewarded video offers
 * and pays on the game page, after the shop closes, in the shop and in the popup. A test builds an
 * Offers, moves time with Advance and taps with Run, then decides through net whether the video is
 * watched or dismissed. Loading is driven by hand too: once a video has been shown,
 * FinishRewardedLoad must run again before the next offer can play one. Payment is read from the
 * shared ShopManager, so the tests compare it with a credit noted beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestGame.h"
#include "services/GameDataController.h"
#include "economy/RewardedButtonHelper.h"
#include "economy/RewardedButtonPanel.h"
#include "economy/RewardedPanelController.h"
#include "economy/ShopManager.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace {

using Scripts::Controller::RewardedButtonPanel;
using Scripts::Controller::RewardedPanelController;
using Scripts::Manager::ShopManager;
using testing_support::TestGame;

// Members are initialised in declaration order, so game has to stay above net, which is taken from
// its services. One finished level is the default because the game page panel stays hidden at
// zero.
struct Offers {
    TestGame game;
    platform::FakeAdNetwork& net = *game.services().ads;
    explicit Offers(int finishedLevels = 1) {
        for (int i = 0; i < finishedLevels; ++i) Scripts::Controller::GameDataController::instance->IncreasePlayedWord();
        game.Advance(0.1f);
        net.FinishRewardedLoad();
    }
    RewardedButtonPanel& panel() { return *game.scene().FindFirst<RewardedButtonPanel>(); }
    bool Sent(const std::string& name) {
        // Both iterators must come from the same container, hence the local copy of the names.
        auto e = game.services().analytics->Names();
        return std::find(e.begin(), e.end(), name) != e.end();
    }
    int Credit() const { return ShopManager::instance->Credit; }
};

TEST(RewardedOffersTest, TheGamePagePanelShowsFromTheSecondLevelWithThePlainThenTheDoubleButton) {
    for (int finished : {0, 1}) {
        Offers o(finished);
        o.game.Start(u"APPLE");
        auto& panel = o.panel();
        EXPECT_EQ(panel.element().activeSelf(), finished >= 1) << finished;
        if (!finished) continue;
        EXPECT_EQ(panel._activeButton, panel.rewardedDefaultButton);
        EXPECT_EQ(panel.rewardedConstText->text, "+25");
        EXPECT_EQ(panel.rewarded2XConstText->text, "+50");
        // The 2x button comes 1 to 5 s after the start and stays 10 s while its ring fills.
        float shownAt = -1;
        // shownAt holds the time before the step that revealed the button, so the real delay is up
        // to 0.1 s longer. The checks below bound it from above; they do not test the 1 s minimum.
        for (float t = 0; t < 6 && shownAt < 0; t += 0.1f) {
            o.game.Advance(0.1f);
            if (panel._activeButton == panel.rewarded2XButton) shownAt = t;
        }
        ASSERT_GE(shownAt, 0);
        EXPECT_LE(shownAt, 5.1f);
        o.game.Advance(5);
        EXPECT_EQ(panel._activeButton, panel.rewarded2XButton);
        auto* ring = panel.rewarded2XButton->element().Find("TimeRing")->GetComponent<platform::Image>();
        // Half of the 10 s gives 1 - 0.5 * 0.5 = 0.75 on that curve. The tolerance absorbs the 0.1
        // s step in which the button appeared.
        EXPECT_NEAR(ring->fillAmount, 0.75f, 0.1f);  // half way, on the default out-quad curve
        // 5 + 5.2 = 10.2 s since the button was seen, just past its ten seconds.
        o.game.Advance(5.2f);
        EXPECT_EQ(panel._activeButton, panel.rewardedDefaultButton);
    }
}

TEST(RewardedOffersTest, TheSpinWheelButtonNeverTakesThePlaceOfTheDoubleButton) {
    Offers o;
    o.game.Start(u"APPLE");
    auto& panel = o.panel();
    // Equal minimum and maximum turn a random wait into a fixed one. The 2x button shows from 0.2
    // s to 10.2 s, and the spin-wheel wait runs out at 0.5 s, inside that span.
    panel.spinOpenedMinTime = panel.spinOpenedMaxTime = 0.5f;  // its wait ends while the 2x button shows
    panel.show2xRewardedMinTime = panel.show2xRewardedMaxTime = 0.2f;
    // Called after the waits are changed, so that the panel starts again with the new values.
    panel.ShowButton();
    // 600 frames make 10 s, which ends shortly before the 2x button leaves at 10.2 s. The 1.5 s
    // after the loop then give the spin-wheel button time to take its turn.
    for (int f = 0; f < 60 * 10; ++f) {
        o.game.Advance(1.0f / 60);
        ASSERT_NE(panel._activeButton, panel.spinWheelButton) << f;
    }
    o.game.Advance(1.5f);
    EXPECT_EQ(panel._activeButton, panel.spinWheelButton);
}

TEST(RewardedOffersTest, TheDoubleButtonComingOverTheSpinWheelButtonKeepsItsTenSeconds) {
    Offers o;
    o.game.Start(u"APPLE");
    auto& panel = o.panel();
    panel.spinOpenedMinTime = panel.spinOpenedMaxTime = 0.2f;
    panel.show2xRewardedMinTime = panel.show2xRewardedMaxTime = 1.0f;
    panel.ShowButton();
    o.game.Advance(0.5f);
    ASSERT_EQ(panel._activeButton, panel.spinWheelButton);
    o.game.Advance(0.6f);
    ASSERT_EQ(panel._activeButton, panel.rewarded2XButton);
    // 0.5 + 0.6 + 9.5 = 10.6 s after ShowButton. The spin-wheel button's time would have ended at
    // about 5.2 s, while the 2x button that came at 1.0 s is due to stay until 11.0 s.
    o.game.Advance(9.5f);  // past the spin-wheel button's own 5 s
    EXPECT_EQ(panel._activeButton, panel.rewarded2XButton);
}

TEST(RewardedOffersTest, TheDoubleButtonPaysFiftyThePlainOneTwentyFiveOnceEach) {
    const struct {
        const char* button;
        int coins;
        const char* event;
    } cases[] = {{"Rewarded2XButton", 50, "c_en_doublerewarded_level0"}, {"RewardedButton", 25, "c_en_rewarded_level0"}};
    for (const auto& c : cases) {
        Offers o;
        o.game.Start(u"APPLE");
        auto& panel = o.panel();
        auto* helper = std::string(c.button) == "RewardedButton" ? panel.rewardedDefaultButton : panel.rewarded2XButton;
        panel.show2xRewardedMinTime = panel.show2xRewardedMaxTime = 100;  // no switch during the test
        panel.ShowButton();
        panel.SwitchTo(helper);
        o.game.Advance(0.6f);
        const int before = o.Credit();
        const std::string tap = std::string("tap UI/Pages/GamePlay/Boosters/RewardedPanel/") + c.button;
        o.game.Run(tap);
        o.game.Run(tap);  // a second tap while the video shows does nothing
        o.net.WatchRewardedToEnd();
        o.game.Advance(0.1f);
        EXPECT_EQ(o.Credit(), before + c.coins) << c.button;
        // The default of -1 makes a missing key fail, so the payment must have reached the store
        // and not just the Credit field.
        EXPECT_EQ(o.game.store().GetInt(ShopManager::kCreditKey, -1), before + c.coins);
        EXPECT_TRUE(o.Sent(c.event)) << c.event;
        EXPECT_EQ(o.net.rewarded.shows, 1);
    }
}

TEST(RewardedOffersTest, TheAfterShopPanelOffersToClaimAgainAndReopensAfterAnEarlyClose) {
    Offers o;
    auto& after = *RewardedPanelController::instance;
    after.OpenPanel();
    o.game.Advance(1);
    EXPECT_EQ(after.claimiButtonText->text, "Claim 25<sprite=0>");
    const int before = o.Credit();
    o.game.Run("tap UI/AfterShopPanel/Content/InnerPanel/ClaimButton");
    EXPECT_FALSE(after.claimButton->interactable);
    o.net.DismissRewarded();  // closed before the reward
    o.game.Advance(0.5f);
    EXPECT_EQ(o.Credit(), before);
    // Half a second after the early close the button is still locked: it waits for the next video
    // to load, not for the old one to go.
    EXPECT_FALSE(after.claimButton->interactable);
    o.net.FinishRewardedLoad();
    o.game.Advance(0.1f);
    EXPECT_TRUE(after.claimButton->interactable);
    o.game.Run("tap UI/AfterShopPanel/Content/InnerPanel/ClaimButton");
    o.net.WatchRewardedToEnd();
    o.game.Advance(0.2f);
    // Two taps but a single payment, since the dismissed video gave nothing.
    EXPECT_EQ(o.Credit(), before + 25);
    EXPECT_TRUE(o.Sent("ce_rewarded_aftershopclosed"));
    o.net.FinishRewardedLoad();
    o.game.Advance(0.1f);
    EXPECT_EQ(after.claimiButtonText->text, "Claim again 25<sprite=0>");
    EXPECT_TRUE(after.claimButton->interactable);
}

TEST(RewardedOffersTest, TheShopOfferHidesAfterItsRewardAndTheShopsClosingOffersThePopup) {
    Offers o;
    ShopManager::instance->OpenShopPage("GamePlay");
    o.game.Advance(1);
    auto* offer = o.game.scene().root().Find("UI/Pages/Shop/RewardedOffer");
    ASSERT_TRUE(offer->activeSelf());
    const int before = o.Credit();
    o.game.Run("tap UI/Pages/Shop/RewardedOffer/WatchButton");
    o.net.WatchRewardedToEnd();
    o.game.Advance(0.2f);
    EXPECT_EQ(o.Credit(), before + 25);
    EXPECT_FALSE(offer->activeSelf());
    // The next video is made ready before the shop closes, so the popup has one to play.
    o.net.FinishRewardedLoad();
    o.game.Run("tap UI/Pages/Shop/Header/BackButton\nadvance 1");
    EXPECT_EQ(o.game.State()["popups"], nlohmann::json::array({"Rewarded"}));
    o.game.Run("tap UI/Popups/Rewarded/Panel/VideoButton");
    o.net.WatchRewardedToEnd();
    o.game.Advance(1);
    // 25 from the shop offer and 25 from the popup, both counted from the same starting credit.
    EXPECT_EQ(o.Credit(), before + 50);
    EXPECT_EQ(o.game.State()["popups"], nlohmann::json::array());
}

}  // namespace
