#include <gtest/gtest.h>

#include "BoosterTestSupport.h"
#include "services/RemoteConfigService.h"
#include "platform/PreferenceStore.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

using namespace booster_test;
using Scripts::Booster::BrushBoosterManager;
using Scripts::Booster::BulbBoosterManager;
using Scripts::Booster::EraserBoosterManager;
using Scripts::Manager::GameManager;
using testing_support::TestGame;

// With the built-in settings the eraser comes after one finished level, the
// bulb after two and the brush after three, each unlocked with one free use;
// the tutorial of the booster that has just unlocked follows 1.75 s after the
// row appears (the brush's waits for a wrong guess).
TEST(BoosterPattern, EachBoosterAppearsUnlockedWithOneFreeUseAtItsLevel) {
    struct Case {
        int played;
        bool eraser, bulb, brush;
        const char* tutorialKey;  // the tutorial flag the level start sets, if any
    } cases[] = {{0, false, false, false, nullptr},
                 {1, true, false, false, EraserBoosterManager::kTutorialKey},
                 {2, true, true, false, BulbBoosterManager::kTutorialKey},
                 {3, true, true, true, nullptr},
                 {4, true, true, true, nullptr}};
    for (const auto& c : cases) {
        TestGame game(Stored({}, false));
        SetPlayed(c.played);
        game.Start(u"CRANE");
        game.Advance(0.6f);  // the row has grown (1 s delay + 0.35 s)
        auto b = Boosters(game);
        const std::pair<const char*, bool> expected[] = {{"eraser", c.eraser}, {"bulb", c.bulb}, {"brush", c.brush}};
        for (auto [name, shown] : expected) {
            EXPECT_EQ(b[name]["visible"], shown) << name << " after " << c.played;
            if (!shown) continue;
            EXPECT_EQ(b[name]["locked"], false) << name;
            EXPECT_EQ(b[name]["free"], 1) << name;
        }
        EXPECT_FALSE(Spotlight().isOpen()) << c.played;
        game.Advance(0.2f);  // 1.8 s after the start
        EXPECT_EQ(Spotlight().isOpen(), c.tutorialKey != nullptr) << c.played;
        if (c.tutorialKey) {
            EXPECT_EQ(game.store().GetInt(c.tutorialKey, 0), 1);
        }
    }
}

TEST(BoosterPattern, TheTutorialUseIsFreeAndShownOnlyOnce) {
    TestGame game(Stored({}, false));
    SetPlayed(2);
    game.Start(u"CRANE");
    game.Advance(1.0f);
    ASSERT_TRUE(Spotlight().isOpen());
    auto* bulb = BulbBoosterManager::instance;
    EXPECT_FALSE(bulb->RedCircle->activeSelf());  // the spotlight's copy shows the bare button
    const int coins = Coins();
    ASSERT_NE(Spotlight().copy(), nullptr);
    Spotlight().copy()->GetComponent<platform::Button>()->Click();
    EXPECT_FALSE(Spotlight().isOpen());
    game.Advance(2.5f);
    auto b = Boosters(game);
    EXPECT_EQ(b["revealed"].size(), 1u);
    EXPECT_EQ(b["bulb"]["free"], 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(game.store().GetInt(BulbBoosterManager::kFreeCountKey, -1), 1);
    EXPECT_EQ(bulb->FreeCountText->text, "x1");
    EXPECT_TRUE(bulb->RedCircle->activeSelf());
    // The next level at the same count offers no tutorial.
    game.Start(u"SLATE");
    game.Advance(2.0f);
    EXPECT_FALSE(Spotlight().isOpen());
}

// The spotlight's copy stays over its button however the banner comes and
// goes, so a tap on the button (where the player sees it) takes the free use.
TEST(BoosterPattern, TheTutorialUseIsTakenAtTheButtonWhereverTheBannerPutsIt) {
    struct Case {
        const char* name;
        bool bannerAtStart, bannerWhileShown;
    } cases[] = {{"no banner", false, false},
                 {"banner all along", true, true},
                 {"banner comes under the spotlight", false, true},
                 {"banner goes under the spotlight", true, false}};
    for (const auto& c : cases) {
        auto options = Stored({}, false);
        options.banner = c.bannerAtStart;
        TestGame game(options);
        StartAt(game, 1, u"CRANE");
        game.Advance(1.4f);
        ASSERT_TRUE(Spotlight().isOpen()) << c.name;
        if (c.bannerWhileShown != c.bannerAtStart) {
            if (c.bannerWhileShown) AdScreens(game).ShowBanner("challenge");
            else AdScreens(game).HideBanner();
        }
        game.Advance(0.3f);
        auto* copy = Spotlight().copy();
        ASSERT_NE(copy, nullptr) << c.name;
        auto& button = EraserBoosterManager::instance->button->element();
        const auto b = button.GetWorldCorners(), k = copy->GetWorldCorners();
        EXPECT_NEAR((k[0].x + k[2].x) / 2, (b[0].x + b[2].x) / 2, 1.0f) << c.name;
        EXPECT_NEAR((k[0].y + k[2].y) / 2, (b[0].y + b[2].y) / 2, 1.0f) << c.name;
        const float grown = (k[2].x - k[0].x) / (b[2].x - b[0].x);  // the copy pulses from the button's size
        EXPECT_GE(grown, 0.99f) << c.name;
        EXPECT_LE(grown, Scripts::Controller::TutorialThis::kPulseScale + 0.01f) << c.name;

        Tap(game, "Eraser");
        EXPECT_FALSE(Spotlight().isOpen()) << c.name;
        game.Advance(2.5f);
        auto boosters = Boosters(game);
        EXPECT_EQ(boosters["erased"].size(), 1u) << c.name;
        EXPECT_EQ(boosters["eraser"]["free"], 1) << c.name << ": the tutorial use is free";
    }
}

// Every refusal shakes the button and charges nothing.
TEST(BoosterPattern, ALockedOrIdleBoosterShakesAndSaysWhy) {
    struct Case {
        const char* name;
        int firstAppear, unlock, played;
        bool guessFirst;
        int levelsToGo;       // > 0: the "booster_reach" banner with this number
        const char* warnKey;  // else this banner, or none (the use starts)
    } cases[] = {
        {"Bulb", 1, 3, 1, false, 2, nullptr},
        {"Eraser", 1, 4, 1, false, 3, nullptr},
        {"Brush", 1, 3, 2, false, 1, nullptr},  // locked comes first for the brush, even without a guess
        {"Brush", 1, 1, 1, false, 0, "brush_booster_warn"},
        {"Brush", 1, 1, 1, true, 0, nullptr},
    };
    for (const auto& c : cases) {
        TestGame game(Stored());
        auto& remote = *Scripts::Service::RemoteConfigService::instance;
        remote.BulbBoosterFirstAppearIndex = remote.EraserBoosterFirstAppearIndex = remote.BrushBoosterFirstAppearIndex =
            c.firstAppear;
        remote.BulbBoosterUnlockIndex = remote.EraserBoosterUnlockIndex = remote.BrushBoosterUnlockIndex = c.unlock;
        SetPlayed(c.played);
        game.UseWords("CRANE,SLATE");
        game.Start(u"CRANE");
        game.Advance(0.5f);
        if (c.guessFirst) {
            game.Guess(u"SLATE");
            game.Advance(2.0f);
        }
        std::string key = std::string(c.name) == "Bulb" ? "bulb" : std::string(c.name) == "Eraser" ? "eraser" : "brush";
        ASSERT_EQ(Boosters(game)[key]["visible"], true) << c.name;
        EXPECT_EQ(Boosters(game)[key]["locked"], c.played < c.unlock) << c.name;
        const int coins = Coins();
        Tap(game, c.name);
        std::string banner = c.levelsToGo > 0 ? Reach(c.levelsToGo) : c.warnKey ? Text(c.warnKey) : "";
        EXPECT_EQ(Banner(), banner) << c.name << " unlock " << c.unlock;
        EXPECT_EQ(Boosters(game)[key]["busy"], banner.empty()) << c.name;
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Boosters(game)[key]["free"], 1);
    }
}

TEST(BoosterPattern, ABulbWithNothingLeftToRevealIsDimmedAndWarns) {
    TestGame game(Stored());
    StartAt(game, 2, u"CRANE");
    auto* bulb = BulbBoosterManager::instance;
    GameManager::instance->revealedColumns = {0, 1, 2, 3, 4};
    GameManager::instance->AnimateCurrentGuess(0);
    EXPECT_FLOAT_EQ(bulb->Icon->alpha, 0.5f);
    Tap(game, "Bulb");
    EXPECT_EQ(Banner(), Text("bulb_booster_warn"));
    EXPECT_EQ(Boosters(game)["bulb"]["busy"], false);
}

TEST(BoosterPattern, WithoutFreeUsesOrCoinsTheShopOpensAndNothingIsCharged) {
    TestGame game(Stored({{BulbBoosterManager::kFreeCountKey, 0}}));
    auto& shop = *Scripts::Manager::ShopManager::instance;
    shop.UpdateCredit(49 - shop.Credit);
    StartAt(game, 2, u"CRANE");
    auto* bulb = BulbBoosterManager::instance;
    EXPECT_EQ(bulb->CostText->text, "50");
    EXPECT_TRUE(bulb->CostContainer->activeSelf());
    EXPECT_FALSE(bulb->RedCircle->activeSelf());
    Tap(game, "Bulb");
    game.Advance(1.0f);
    EXPECT_EQ(game.State()["page"], "Shop");
    auto* back = PelmoUI::PelmoUIManager::GetPage("Shop")->element().GetComponent<PelmoUI::BackPageController>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->_backPageId, "GamePlay");
    EXPECT_EQ(Coins(), 49);
    EXPECT_EQ(Boosters(game)["revealed"].size(), 0u);
    EXPECT_EQ(Boosters(game)["bulb"]["busy"], false);
}

TEST(BoosterPattern, FreeUsesAddedAreStoredAndShownAtOnce) {
    TestGame game(Stored());
    StartAt(game, 1, u"CRANE");
    auto* eraser = EraserBoosterManager::instance;
    eraser->AddFreeBooster(3);
    EXPECT_EQ(eraser->FreeCount, 4);
    EXPECT_EQ(game.store().GetInt(EraserBoosterManager::kFreeCountKey, 0), 4);
    EXPECT_EQ(eraser->FreeCountText->text, "x4");
    // Free uses given before any level (the wheel on the main page) are kept too.
    BrushBoosterManager::instance->AddFreeBooster(2);
    EXPECT_EQ(game.store().GetInt(BrushBoosterManager::kFreeCountKey, 0), 3);
}

TEST(BoosterPattern, TheRowLeavesWithTheLevelAndAFriendsWordUsesTheSameRules) {
    TestGame game(Stored());
    SetPlayed(2);
    game.Run("friend pass PLANT\nadvance 2");
    auto b = Boosters(game);
    EXPECT_EQ(b["bulb"]["visible"], true);
    EXPECT_EQ(b["eraser"]["visible"], true);
    EXPECT_EQ(b["brush"]["visible"], false);
    EXPECT_FALSE(Spotlight().isOpen());
    Tap(game, "Bulb");
    game.Advance(2.5f);
    b = Boosters(game);
    ASSERT_EQ(b["revealed"].size(), 1u);
    int col = b["revealed"][0];
    EXPECT_EQ((*GameManager::instance->currentWord())[col]->charText->text, std::string(1, "PLANT"[col]));
    EXPECT_EQ(b["bulb"]["free"], 0);
    GameManager::instance->HideBoosterButtons();
    b = Boosters(game);
    EXPECT_EQ(b["bulb"]["visible"], false);
    EXPECT_EQ(b["revealed"].size(), 0u);
}

// The shake moves the button and puts it back where it rests.
TEST(BoosterPattern, AShakeEndsWhereTheButtonRests) {
    TestGame game(Stored());
    StartAt(game, 1, u"CRANE");
    auto* eraser = EraserBoosterManager::instance;
    auto& e = eraser->button->element();
    const platform::Vector3 rest = e.localPosition();
    eraser->ShakeButton();
    game.Advance(0.2f);
    EXPECT_FALSE(e.localPosition() == rest && e.localEulerAngles == platform::Vector3{});
    game.Advance(0.4f);
    EXPECT_EQ(e.localPosition(), rest);
    EXPECT_EQ(e.localEulerAngles, platform::Vector3{});
    EXPECT_EQ(e.localScale, platform::Vector3::One());
}

// Coins spent elsewhere between the tap and the charge: the balance never goes below zero.
TEST(BoosterPattern, TheChargeNeverTakesTheBalanceBelowZero) {
    TestGame game(Stored({{BulbBoosterManager::kFreeCountKey, 0}}));
    auto& shop = *Scripts::Manager::ShopManager::instance;
    shop.UpdateCredit(60 - shop.Credit);
    StartAt(game, 2, u"CRANE");
    Tap(game, "Bulb");
    game.Advance(0.3f);
    shop.UpdateCredit(-30);
    game.Advance(2.0f);
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(game.store().GetInt(Scripts::Manager::ShopManager::kCreditKey, -1), 30);
}

// A level that ends while a booster's spotlight shows takes the spotlight with its button.
TEST(BoosterPattern, TheSpotlightClosesWithTheRow) {
    TestGame game(Stored({}, false));
    StartAt(game, 1, u"CRANE");
    game.Advance(1.5f);
    ASSERT_TRUE(Spotlight().isOpen());
    GameManager::instance->HideBoosterButtons();
    EXPECT_FALSE(Spotlight().isOpen());
    EXPECT_FALSE(EraserBoosterManager::instance->isTutorialOpen);
}
