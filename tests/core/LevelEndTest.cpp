#include <gtest/gtest.h>

#include <algorithm>

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "economy/RetryVideoOffer.h"
#include "core/GameManager.h"
#include "core/LevelEndManager.h"
#include "core/WordData.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "core/LosePagePanel.h"
#include "core/WinPanel.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "FakeOnlineServices.h"
#include "TestGame.h"

using nlohmann::json;
using Scripts::Controller::LosePagePanel;
using Scripts::Controller::WinPanel;
using Scripts::Manager::DictionaryManager;
using Scripts::Manager::GameManager;
using Scripts::Manager::LevelEndManager;
using testing_support::TestGame;

namespace {
constexpr const char* kWords = "APPLE,PAPPY,CRANE,EERIE,STONE,BRAVE,MOUSE,PLANT,GHOST,TRAIN,CLOUD";
const char16_t* kWrong[] = {u"PAPPY", u"CRANE", u"EERIE", u"STONE", u"BRAVE", u"MOUSE"};

WinPanel& Win() { return *PelmoUI::PelmoUIManager::GetPage("Win")->element().GetComponent<WinPanel>(); }
LosePagePanel& Lose() { return *PelmoUI::PelmoUIManager::GetPopup("Lose")->element().GetComponent<LosePagePanel>(); }
std::string LevelWord(size_t at) {
    return platform::Utf::ToUtf8(DictionaryManager::instance->activeWordData->data.at(at));
}
// The popup is open from the moment its opening animation starts.
bool LoseShown(TestGame&) { return PelmoUI::PelmoUIManager::GetPopup("Lose")->element().activeSelf(); }

bool Sent(TestGame& game, const std::string& name) {
    auto names = game.services().analytics->Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

class LevelEnd : public ::testing::Test {
protected:
    void SetUp() override {
        game.UseWords(kWords);
        game.Start(u"APPLE");
    }
    // Plays `count` wrong rows, the last one left to end the level.
    void Miss(int count) {
        for (int i = 0; i < count; ++i) {
            game.Guess(kWrong[i]);
            if (i + 1 < count) game.Advance(2.0f);
        }
    }
    TestGame game;
};

TEST_F(LevelEnd, AWinRecordsItsGuessesAndShowsTheFiguresOnTheWinPage) {
    // A streak of one from an earlier level, so the figures differ from each other.
    game.Run("stats win 4");
    Miss(2);
    game.Advance(2.0f);
    game.Guess(u"APPLE");  // the third guess

    auto s = game.State();
    // At once: the counter moves, the word is counted, the win recorded with three guesses.
    EXPECT_EQ(s["counter"], 1);
    EXPECT_EQ(s["playedGameCount"], 1);
    EXPECT_EQ(s["stats"]["winLevel"], 2);
    EXPECT_EQ(s["stats"]["distribution"][2], 1);
    EXPECT_EQ(s["stats"]["currentStreak"], 2);
    EXPECT_TRUE(game.Logged("statistics: won with 3 guesses"));

    game.Advance(2.4f);
    EXPECT_EQ(game.State()["page"], "GamePlay");
    game.Advance(0.2f);
    s = game.State();
    EXPECT_EQ(s["page"], "Win");
    auto& win = Win();
    // score = best streak + won levels = 2 + 2
    EXPECT_EQ(win.scoreText->text, "Your score: 4");
    EXPECT_EQ(win.wordFoundsText->text, "2");
    EXPECT_EQ(win.currentStreakText->text, "2");
    EXPECT_EQ(win.bestStreakText->text, "2");
    EXPECT_EQ(win.word->text, "The word was<br> <font=\"Bariol_Bold_Default\">APPLE</font>");
    for (auto* confetti : win.confetti) EXPECT_TRUE(confetti->isAlive());
    EXPECT_TRUE(Sent(game, "c_en_winfinish_level1"));
    // Without a display name the leaderboard step ends at once and the guesses go.
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
    EXPECT_FALSE(game.Logged("statistics: lost with 0 guesses"));
}

TEST_F(LevelEnd, TheTitleFliesInAndTheScoreGrows) {
    game.Guess(u"APPLE");
    for (int i = 0; i < 200 && game.State()["page"] != "Win"; ++i) game.scene().Frame();
    auto& win = Win();
    auto& title = win.successText->element();
    auto& score = win.scoreText->element();
    EXPECT_GT(title.anchoredPosition.y, 2000);  // still high above the screen
    EXPECT_LT(score.localScale.x, 0.5f);
    game.Advance(0.6f);
    EXPECT_NEAR(title.anchoredPosition.y, win.scoreTextAnimationYPosition, 0.5f);
    EXPECT_NEAR(score.localScale.x, 1.0f, 1e-3f);
}

TEST_F(LevelEnd, NextButtonStartsTheLevelAtTheCounter) {
    game.Guess(u"APPLE");
    game.Advance(3.0f);
    game.Run("tap UI/Pages/Win/NextButton\nadvance 1.5");
    auto s = game.State();
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["counter"], 1);
    EXPECT_EQ(s["level"]["answer"], LevelWord(1));
    EXPECT_TRUE(s["level"]["guesses"].empty());
}

TEST_F(LevelEnd, ALossShowsThePopupAfterTwoSecondsAndRecordsNothingUntilGivenUp) {
    game.Run("stats win 3");
    Miss(6);
    auto before = game.State()["stats"];
    EXPECT_EQ(game.State()["playedGameCount"], 1);
    game.Advance(1.9f);
    EXPECT_FALSE(LoseShown(game));
    game.Advance(0.2f);
    ASSERT_TRUE(LoseShown(game));
    EXPECT_TRUE(Sent(game, "c_en_failfinish_level0"));
    EXPECT_EQ(Lose().wordText->text, "The word was <font=\"Bariol_Bold_Default\">APPLE</font>");

    // The give-up button stays hidden for the popup's first two seconds.
    auto& giveUp = Lose().giveUp->element();
    EXPECT_FALSE(giveUp.activeSelf());
    game.Advance(1.8f);
    EXPECT_FALSE(giveUp.activeSelf());
    game.Advance(0.3f);
    EXPECT_TRUE(giveUp.activeSelf());

    auto s = game.State();
    EXPECT_EQ(s["stats"], before);
    EXPECT_EQ(s["counter"], 0);

    game.Run("tap UI/Popups/Lose/Panel/GiveUpButton\nadvance 1");
    s = game.State();
    EXPECT_EQ(s["stats"]["lostLevel"], 1);
    EXPECT_EQ(s["stats"]["currentStreak"], 0);
    EXPECT_EQ(s["stats"]["winLevel"], before["winLevel"]);
    EXPECT_EQ(s["counter"], 1);
    EXPECT_EQ(s["page"], "Main");
    EXPECT_EQ(s["popups"], json::array());
}

TEST_F(LevelEnd, RetryPlaysTheSameWordAgainFromAnEmptyGrid) {
    Miss(6);
    game.Advance(2.5f);
    ASSERT_TRUE(LoseShown(game));
    // The retry is paid with a rewarded video watched to its reward.
    auto& ads = *game.services().ads;
    ads.FinishRewardedLoad();
    game.Run("tap UI/Popups/Lose/Panel/RetryButton\nadvance 0.5");
    EXPECT_EQ(game.State()["popups"], json::array({"Lose"}));
    ads.WatchRewardedToEnd();
    game.Advance(1.5f);
    auto s = game.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], "APPLE");
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(s["level"]["currentRow"], 0);
    for (auto& tile : s["level"]["rows"][5]) EXPECT_EQ(tile["char"], "");
    EXPECT_EQ(s["keys"]["P"], 1);  // keys reset
    EXPECT_EQ(s["counter"], 0);
    EXPECT_EQ(s["stats"]["lostLevel"], 0);
    EXPECT_TRUE(Sent(game, "c_en_againrewarded_level0"));
    game.Guess(u"APPLE");
    EXPECT_TRUE(game.Logged("statistics: won with 1 guesses"));
}

// A level started while the previous one is still ending (the win page not
// yet shown) must neither show that page later nor replay the old guesses.
TEST_F(LevelEnd, ANewLevelStartedDuringTheEndDropsTheRestAndTheOldGuesses) {
    game.Guess(u"CRANE");
    game.Advance(2.0f);
    game.Guess(u"APPLE");
    game.Advance(1.0f);
    game.Run("resume\nadvance 3");
    auto s = game.State();
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], LevelWord(1));
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
}

// From the start level on, a named player's score goes to the leaderboard;
// the saved guesses wait for that submission to answer, and are cleared
// whether it succeeded or not.
TEST(LevelEndLeaderboard, ANamedPlayersScoreIsSubmittedBeforeTheGuessesAreCleared) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        auto services = std::make_shared<testing_support::FakeOnlineServices>();
        services->probe->online = online;
        Scripts::Service::OnlineServices::SetCurrent(services);
        TestGame::Options options;
        options.fakeOnline = false;
        {
            TestGame game(options);
            game.UseWords(kWords);
            for (int i = 0; i < 10; ++i) DictionaryManager::instance->IncreaseLevel();
            game.store().SetInt(LevelEndManager::kDisplayNameKey, 1);
            game.Start(u"APPLE");
            game.Advance(1.0f);  // signed in by now when online
            game.Guess(u"APPLE");
            for (int i = 0; i < 200 && game.State()["page"] != "Win"; ++i) game.scene().Frame();
            ASSERT_EQ(game.State()["page"], "Win");
            if (online) {
                EXPECT_EQ(game.store().GetString("GuessesWord"), "[\"APPLE\"]");
            }
            game.Advance(1.0f);
            EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
            auto sent = std::find_if(game.logs().begin(), game.logs().end(),
                                     [](const std::string& l) { return l.rfind("send Data :", 0) == 0; });
            if (!online) {
                EXPECT_EQ(sent, game.logs().end());
            } else if (sent == game.logs().end()) {
                ADD_FAILURE() << "no score submitted";
            } else {
                EXPECT_NE(sent->find("\"lifetimeScore\":2"), std::string::npos) << *sent;  // best streak 1 + one win
                EXPECT_NE(sent->find("\"periodicScore\":2"), std::string::npos) << *sent;
                EXPECT_NE(sent->find("\"regionSuffix\":\"en\""), std::string::npos) << *sent;
            }
        }
        Scripts::Service::OnlineServices::SetCurrent(nullptr);
    }
}

namespace {
std::string RetryLabel(TestGame& game) {
    return game.scene().root().Find("UI/Popups/Lose/Panel/RetryButton/Label")->GetComponent<platform::Text>()->text;
}
platform::Button& RetryButton(TestGame& game) {
    return *game.scene().root().Find("UI/Popups/Lose/Panel/RetryButton")->GetComponent<platform::Button>();
}
void LoseTheLevel(TestGame& game) {
    game.UseWords(kWords);
    game.Start(u"APPLE");
    for (int i = 0; i < 6; ++i) {
        game.Guess(kWrong[i]);
        game.Advance(2.0f);
    }
    game.Advance(1.0f);
    ASSERT_TRUE(LoseShown(game));
}
}  // namespace

// "Try again" while the next video still loads: the button says it is
// loading and the video opens once it is ready; when none comes in time the
// button says there is no video now, then offers the retry again.
TEST(LoseRetry, ARetryWhileTheVideoLoadsWaitsForItOrSaysThereIsNone) {
    struct Case { const char* name; float loadsAfter; bool opens; };
    const Case cases[] = {{"ready after 1.5 s", 1.5f, true}, {"never ready", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        LoseTheLevel(game);
        auto& ads = *game.services().ads;
        ASSERT_FALSE(ads.rewarded.ready);
        const std::string retry = RetryLabel(game);
        game.Run("tap UI/Popups/Lose/Panel/RetryButton\nadvance 0.2");
        EXPECT_EQ(RetryLabel(game), Scripts::Util::Languages::Text("video_loading"));
        EXPECT_FALSE(RetryButton(game).interactable);
        if (c.opens) {
            game.Advance(c.loadsAfter);
            ads.FinishRewardedLoad();
            game.Advance(0.2f);
            EXPECT_TRUE(ads.rewarded.showing);
            EXPECT_EQ(RetryLabel(game), retry);
            ads.WatchRewardedToEnd();
            game.Advance(1.5f);
            EXPECT_EQ(game.State()["popups"], json::array());
            EXPECT_EQ(game.State()["level"]["answer"], "APPLE");
            continue;
        }
        game.Advance(Scripts::Controller::RetryVideoOffer::kVideoWaitSeconds);
        EXPECT_FALSE(ads.rewarded.showing);
        EXPECT_EQ(RetryLabel(game), Scripts::Util::Languages::Text("video_unavailable"));
        game.Advance(Scripts::Controller::RetryVideoOffer::kNoVideoSeconds + 0.1f);
        EXPECT_EQ(RetryLabel(game), retry);
        EXPECT_TRUE(RetryButton(game).interactable);
        // A video that is ready later plays at the next tap.
        ads.FinishRewardedLoad();
        game.Run("tap UI/Popups/Lose/Panel/RetryButton\nadvance 0.2");
        EXPECT_TRUE(ads.rewarded.showing);
    }
}

// With the default house ads (banner shown): a video closed early leaves the
// next one loading for about 1.5 s; a retry then opens it once it is loaded.
TEST(LoseRetry, WithTheHouseAdsARetryJustAfterAnEarlyCloseOpensTheNextVideo) {
    auto options = TestGame::Options::WithHouseAds();
    TestGame game(options);
    game.Advance(3.0f);
    LoseTheLevel(game);
    auto* ads = Scripts::Manager::AdsManager::instance;
    ASSERT_TRUE(ads->rewardedLoaded());
    game.Run("tap UI/Popups/Lose/Panel/RetryButton\nadvance 1\ntap UI/Ads/Rewarded/CloseButton\nadvance 0.1");
    ASSERT_FALSE(ads->rewardedShowing());
    ASSERT_FALSE(ads->rewardedLoaded());
    game.Run("tap UI/Popups/Lose/Panel/RetryButton\nadvance 0.1");
    EXPECT_EQ(RetryLabel(game), Scripts::Util::Languages::Text("video_loading"));
    game.Advance(2.0f);
    EXPECT_TRUE(ads->rewardedShowing());
    EXPECT_TRUE(game.scene().root().Find("UI/Ads/Rewarded")->activeSelf());
}
