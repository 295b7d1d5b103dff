#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeStoreReview.h"
#include "TestGame.h"
#include "core/DictionaryManager.h"
#include "online/RateManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace {

using Scripts::Manager::DictionaryManager;
using Scripts::Manager::RateManager;
using testing_support::TestGame;

RateManager& R() { return *RateManager::instance; }

bool RateOpen() {
    auto open = PelmoUI::PelmoUIManager::ActivePopupIds();
    return std::find(open.begin(), open.end(), RateManager::kPopupId) != open.end();
}

// The counter as the level flows see it when a level starts.
void AtLevel(TestGame&, int level) {
    auto& dictionary = *DictionaryManager::instance;
    while (dictionary.ActiveWordCount() < level) dictionary.IncreaseLevel();
    ASSERT_EQ(dictionary.ActiveWordCount(), level);
}

// Decides at `level` and, if the popup opened, rates it `stars` and closes it.
bool AskAndRate(TestGame& game, int level, int stars) {
    AtLevel(game, level);
    R().DecideAndShowRatePanel();
    game.Advance(0.6f);
    if (!RateOpen()) return false;
    R().stars[stars - 1]->Click();
    R().submitButton->Click();
    game.Advance(0.6f);
    EXPECT_FALSE(RateOpen()) << "a submitted rating closes the popup";
    return true;
}

platform::FakeStoreReview& Review() { return static_cast<platform::FakeStoreReview&>(platform::StoreReview::Current()); }

int Count(TestGame& game, const std::string& event) {
    const auto& sent = game.services().analytics->events;
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.name == event; }));
}

TEST(RatePrompt, OpensOnlyAtTheRateLevelsAndOncePerLevel) {
    TestGame game;
    struct Case {
        int level;
        bool opens;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{5, false}, Case{6, false}, Case{10, true}, Case{20, true}}) {
        AtLevel(game, c.level);
        R().DecideAndShowRatePanel();
        game.Advance(0.6f);
        EXPECT_EQ(RateOpen(), c.opens) << "level " << c.level;
        if (RateOpen()) {
            R().closeButton->Click();
            game.Advance(0.6f);
        }
    }
    EXPECT_EQ(Count(game, "ce_close_rate_without_rate"), 3);
    EXPECT_EQ(game.store().GetInt(RateManager::kShowCountKey, 0), 20);
}

TEST(RatePrompt, SubmitStaysOffUntilAStarIsChosenAndStarsFillUpToTheChoice) {
    TestGame game;
    AtLevel(game, 5);
    R().DecideAndShowRatePanel();
    game.Advance(0.6f);
    ASSERT_TRUE(RateOpen());
    EXPECT_FALSE(R().submitButton->interactable);
    R().stars[2]->Click();
    EXPECT_TRUE(R().submitButton->interactable);
    EXPECT_EQ(R().curStar, 3);
    for (int i = 0; i < 5; ++i) {
        const bool full = i < 3;
        EXPECT_EQ(R().starImages[i]->sprite->name, full ? R().starFull.name : R().starEmpty.name) << i;
        EXPECT_EQ(R().starImages[i]->color, full ? R().FullStarColors[1] : R().EmptyStarColors[1]) << i;
    }
}

// Submit closes the popup for every rating (the store's review follows for
// four and five stars); the close button pressed after a submission, while
// the popup closes, is no close without a rating.
TEST(RatePrompt, SubmitClosesThePopupAndAClosingAfterItIsNoCloseWithoutARating) {
    struct Case { int stars; int reviews; bool houseAds; };
    for (const Case c : {Case{1, 0, false}, Case{3, 0, true}, Case{4, 1, false}, Case{5, 1, true}}) {
        SCOPED_TRACE(c.stars);
        auto options = TestGame::Options::WithHouseAds(c.houseAds);
        TestGame game(options);
        AtLevel(game, 5);
        R().DecideAndShowRatePanel();
        game.Advance(0.6f);
        ASSERT_TRUE(RateOpen());
        R().stars[c.stars - 1]->Click();
        R().submitButton->Click();
        R().closeButton->Click();
        game.Advance(0.6f);
        EXPECT_FALSE(RateOpen());
        EXPECT_FALSE(game.scene().root().Find("UI/Popups/RateUs")->activeSelf());
        EXPECT_EQ(Review().launches, c.reviews);
        EXPECT_EQ(Count(game, "c_rateusonestar"), 1);
        EXPECT_EQ(Count(game, "ce_close_rate_without_rate"), 0);
    }
}

TEST(RatePrompt, ThreeLowRatingsEndThePromptWithOneEventPerSubmission) {
    TestGame game;
    EXPECT_TRUE(AskAndRate(game, 5, 2));
    EXPECT_TRUE(AskAndRate(game, 10, 2));
    EXPECT_TRUE(AskAndRate(game, 20, 3));
    EXPECT_EQ(R().GivenStars(), (std::vector<int32_t>{2, 2, 3}));
    EXPECT_EQ(Count(game, "c_rateusonestar"), 1);
    EXPECT_EQ(Count(game, "c_rateustwostar"), 1);
    EXPECT_EQ(Count(game, "c_rateusthreestar"), 1);
    EXPECT_TRUE(R().Finished());
    game.store().SetInt(RateManager::kShowCountKey, 0);
    EXPECT_FALSE(AskAndRate(game, 20, 2)) << "a finished prompt never shows again";
    EXPECT_EQ(Review().launches + Review().storePagesOpened, 0) << "low ratings only count";
}

TEST(RatePrompt, FiveStarsLeadToTheReviewAndEndThePrompt) {
    TestGame game;
    EXPECT_TRUE(AskAndRate(game, 5, 5));
    EXPECT_EQ(Review().launches, 1);
    EXPECT_EQ(Count(game, "c_rateusfivestar"), 1);
    EXPECT_EQ(Count(game, "c_rateusonestar"), 1);
    EXPECT_EQ(game.store().GetInt(RateManager::kShownKey, 0), 1);
    EXPECT_FALSE(AskAndRate(game, 10, 5));
}

TEST(RatePrompt, FourStarsLeadToTheReviewButAskAgainLater) {
    TestGame game;
    EXPECT_TRUE(AskAndRate(game, 5, 4));
    EXPECT_EQ(Count(game, "c_rateusfourstar"), 1);
    EXPECT_FALSE(R().Finished());
    EXPECT_TRUE(AskAndRate(game, 10, 1));
}

TEST(RatePrompt, TheStorePageOpensWhenTheReviewCannotBePreparedOrLaunched) {
    TestGame game;
    Review().requestError = 7;
    EXPECT_TRUE(AskAndRate(game, 5, 4));
    EXPECT_TRUE(game.Logged("PrepareReviewObject has error 7"));
    EXPECT_EQ(Review().launches, 0);
    EXPECT_EQ(Review().storePagesOpened, 1);

    Review().requestError = 0;
    Review().launchError = 3;
    EXPECT_TRUE(AskAndRate(game, 10, 4));
    EXPECT_TRUE(game.Logged("review launch error: 3"));
    EXPECT_EQ(Review().storePagesOpened, 2);
}

TEST(RatePrompt, ThePlayButtonAtARateLevelOpensIt) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt(DictionaryManager::kActiveWordIndexKey, 5);
    TestGame::Options options;
    options.store = store;
    TestGame game(options);
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 1");
    EXPECT_TRUE(RateOpen());
}

}  // namespace
