// The main page: its buttons, the play button's level line, the tile logo
// and the button pulses, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DictionaryManager.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "ui/ThemeManager.h"
#include "shell/mainpage/Helpers.h"
#include "shell/mainpage/MainPage.h"
#include "shell/mainpage/MainScreenLogoAnimation.h"
#include "shell/mainpage/UIShakeEffect.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "TestGame.h"

using nlohmann::json;
using Scripts::TileStatus;
using Scripts::Controller::MainPage;
using Scripts::Controller::Tile;
using testing_support::TestGame;

namespace {
// Goes through the static page manager on each call and dereferences the result unchecked, so a
// TestGame has to be running and the reference must not be kept for the next one.
MainPage& Page() { return *PelmoUI::PelmoUIManager::GetPage("Main")->element().GetComponent<MainPage>(); }

// The reveal is read from the height of the coloured fill: near 0 while a tile is still blank, 1
// once it is filled.
float FillScale(const Tile* t) { return t->filledBackground->element().localScale.y; }
}  // namespace

// A new game for each case keeps a page or popup opened by one button from showing up in the next.
// The popup list is compared as a whole, so an extra popup fails as surely as a missing one.
TEST(MainPage, EachButtonOpensItsScreen) {
    struct Case {
        const char* button;
        const char* page;
        std::vector<std::string> popups;
    } cases[] = {
        {"StatisticsButton", "Statistic", {}},
        {"SettingsButton", "Main", {"Settings"}},
        // Locked below the start level: its bubble, nothing opens.
        {"LeaderboardButton", "Main", {}},
        {"ChallengeButton", "Main", {"PassToAFriend"}},
        {"PassToFriendButton", "Main", {"PassToAFriend"}},
        {"SpinWheelButton", "SpinWheel", {}},
        {"ShopButton", "Shop", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        TestGame game;
        auto out = game.Run(std::string("advance 1\ntap UI/Pages/Main/") + c.button + "\nadvance 1");
        EXPECT_EQ(out, "");
        auto state = game.State();
        EXPECT_EQ(state["page"], c.page);
        EXPECT_EQ(state["popups"], json(c.popups));
    }
}

// The label shows the level counter plus one and has to follow changes while the page stays open,
// without being shown again.
TEST(MainPage, PlayButtonShowsTheLevelItStarts) {
    TestGame game;
    game.Advance(0.5f);
    auto* label = game.scene().root().Find("UI/Pages/Main/PlayButton/LevelLabel")->GetComponent<platform::Text>();
    EXPECT_EQ(label->text, "Level 1");  // counter 0: the tutorial's level
    // Four increases take the counter from 0 to 4, hence "Level 5" below.
    for (int i = 0; i < 4; ++i) Scripts::Manager::DictionaryManager::instance->IncreaseLevel();
    game.Advance(0.1f);
    EXPECT_EQ(label->text, "Level 5");
    game.Run("lang fr\nadvance 0.1");
    EXPECT_EQ(label->text, "Niveau 5");
}

// Replays the logo from a settled state and samples it along its timeline. The advances add up, so
// changing one shifts each later check: 0.45, then 1.4, 1.8, 2.1 and 3.1 s after Animate.
TEST(MainPage, LogoRevealsItsLettersThenTheAnswerRowHops) {
    TestGame game;
    game.Advance(3);  // the logo played once as the page first showed
    auto& logo = *Page().logo;
    ASSERT_EQ(logo.tiles.size(), 8u);
    ASSERT_EQ(logo.answers.size(), 4u);
    // Heights are taken at rest, before the replay, because the hops are measured as offsets from
    // them.
    std::vector<float> restY;
    for (auto* t : logo.tiles) restY.push_back(t->element().anchoredPosition.y);

    logo.Animate();
    // No time passes between Animate and these checks, so the clearing has to happen inside the
    // call itself.
    for (auto* t : logo.tiles) {
        EXPECT_TRUE(t->charText->text.empty());
        EXPECT_LT(FillScale(t), 0.01f);
    }
    game.Advance(0.45f);  // the reveals start after 0.5 s
    for (auto* t : logo.tiles) EXPECT_LT(FillScale(t), 0.01f);

    // Every tile revealed by 0.5 + 0.4 (latest delay) + 0.45 (its fill).
    game.Advance(0.95f);
    // Letters and statuses share the index of logo.tiles. The last four tiles, "VEIL", are the
    // answer row: answers[0] is measured against restY[4] and answers[3] against restY[7].
    const std::string letters = "WORDVEIL";
    const std::vector<TileStatus> statuses = {TileStatus::FoundRightPosition, TileStatus::FoundWrongPosition,
                                              TileStatus::NotFound,           TileStatus::FoundWrongPosition,
                                              TileStatus::FoundRightPosition, TileStatus::FoundRightPosition,
                                              TileStatus::FoundRightPosition, TileStatus::FoundRightPosition};
    for (size_t i = 0; i < logo.tiles.size(); ++i) {
        SCOPED_TRACE(i);
        auto* t = logo.tiles[i];
        EXPECT_EQ(t->charText->text, std::string(1, letters[i]));
        EXPECT_EQ(t->status, statuses[i]);
        EXPECT_NEAR(FillScale(t), 1.0f, 0.01f);
    }
    // The absent letter takes the logo's own colour.
    EXPECT_EQ(logo.tiles[2]->filledBackground->color, Scripts::Theme::ActiveTheme().tileNotFoundColorForMain);

    // Hops: the first answer tile at 1.5 s, each next 0.1 s later, 0.3 s up.
    game.Advance(0.4f);  // 1.8 s
    // The first hop began at 1.5 s and peaks at 1.8 s, 60 units up. The fourth starts 3 x 0.1 s
    // later, at 1.8 s, so it has barely left its place.
    EXPECT_NEAR(logo.answers[0]->element().anchoredPosition.y - restY[4], 60, 3);
    EXPECT_LT(logo.answers[3]->element().anchoredPosition.y - restY[7], 10);
    // The first row takes no part in the hops, so its heights are compared exactly, without a
    // tolerance.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(logo.tiles[i]->element().anchoredPosition.y, restY[i]);
    game.Advance(0.3f);  // 2.1 s: the last one is up, the first falling
    EXPECT_NEAR(logo.answers[3]->element().anchoredPosition.y - restY[7], 60, 3);
    EXPECT_LT(logo.answers[0]->element().anchoredPosition.y - restY[4], 55);
    game.Advance(1);
    for (size_t i = 0; i < logo.tiles.size(); ++i)
        EXPECT_NEAR(logo.tiles[i]->element().anchoredPosition.y, restY[i], 0.01f);
}

// The page is settled first, so that the scales seen here come from this PlayShake alone.
TEST(MainPage, ShakesPlayInTurnAFifteenthOfASecondApart) {
    TestGame game;
    game.Advance(3);  // the pulses of the first showing are over
    auto& page = Page();
    ASSERT_EQ(page.shakeEffects.size(), 3u);
    auto scale = [&](int i) { return page.shakeEffects[i]->element().localScale.x; };
    page.PlayShake();
    // Effect i starts at 0.15 (i + 1) and grows after its own 0.2 s pause.
    float now = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // With the 0.2 s pause the three effects begin to grow at 0.35, 0.5 and 0.65 s after
        // PlayShake.
        const float grows = 0.15f * (i + 1) + Scripts::Effect::UIShakeEffect::kDelay;
        // Stops 0.03 s before the growth, then the 0.13 s step lands 0.1 s after it. For i = 1
        // this advance is 0.5 - 0.03 - 0.45 = 0.02 s; starts closer together than 0.13 s would
        // make it negative.
        game.Advance(grows - 0.03f - now);
        EXPECT_FLOAT_EQ(scale(i), 1.0f);
        game.Advance(0.13f);
        now = grows + 0.1f;
        EXPECT_GT(scale(i), 1.01f);
    }
    game.Advance(1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1.0f, 1e-4);
}

// The samples sit 0.05 s inside or outside the edges of each phase: just after the growth, just
// before the wait ends, and just after the shrinking, at 2 x duration + waitingDuration + 0.05 s
// in all. They use the page's own fields, so retiming the bubble needs no change here.
TEST(MainPage, ComingSoonBubbleShowsForAMomentOnly) {
    TestGame game;
    game.Advance(1);
    auto& page = Page();
    auto& bubble = *page.comingSoonBubble;
    EXPECT_NEAR(bubble.localScale.x, 0, 1e-4);  // shrunk when the page started
    page.Open();
    game.Advance(page.duration + 0.05f);
    EXPECT_NEAR(bubble.localScale.x, 1, 1e-4);
    game.Advance(page.waitingDuration - 0.1f);
    EXPECT_NEAR(bubble.localScale.x, 1, 1e-4);
    game.Advance(page.duration + 0.1f);
    EXPECT_NEAR(bubble.localScale.x, 0, 1e-4);
}

// Children with children of their own check that whole branches go. The count is read after a
// short advance, and the address comparison shows that the list is the same element, not a
// replacement.
TEST(Helpers, DeleteAllChildrenEmptiesTheElementButKeepsIt) {
    TestGame game;
    auto& list = game.scene().root().AddChild("List");
    for (const char* name : {"A", "B", "C"}) list.AddChild(name).AddChild("Inner");
    Scripts::Util::Helpers::DeleteAllChildren(list);
    game.Advance(0.05f);
    EXPECT_EQ(list.childCount(), 0u);
    EXPECT_EQ(game.scene().root().Find("List"), &list);
}
