#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Text.h"
#include "core/GamePlayPanel.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "TestGame.h"

using Scripts::PuzzleType;
using Scripts::Manager::DictionaryManager;
using Scripts::Manager::GameManager;
using testing_support::TestGame;

namespace {
void SetCounter(int counter) {
    while (DictionaryManager::instance->ActiveWordCount() < counter) DictionaryManager::instance->IncreaseLevel();
}

int Count(const TestGame& game, const std::string& line) {
    return static_cast<int>(std::count(game.logs().begin(), game.logs().end(), line));
}

bool Sent(TestGame& game, const std::string& name) {
    auto names = game.services().analytics->Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string HeaderTitle(TestGame& game) {
    return game.scene().FindFirst<Scripts::Controller::GamePlayPanel>()->guessesWordTitle->text;
}

std::string PageWord(const char* pageId) {
    return PelmoUI::PelmoUIManager::GetPage(pageId)->element().Find("Word")->GetComponent<platform::Text>()->text;
}

constexpr const char* kInterstitial = "interstitial requested";
}  // namespace

TEST(LevelFlow, NextWordStartsTheLevelAtTheCounterOnTheGamePage) {
    TestGame game;
    SetCounter(3);
    auto* gm = GameManager::instance;
    const std::u16string word = DictionaryManager::instance->GetWord();
    gm->NextWord();
    game.Advance(0.3f);
    EXPECT_EQ(gm->answer, word);
    EXPECT_EQ(game.State()["page"], "GamePlay");
    EXPECT_EQ(HeaderTitle(game), "Level 4");
    // The level counts as reached once the page has settled.
    EXPECT_FALSE(Sent(game, "c_en_reach_level4"));
    game.Advance(0.3f);
    EXPECT_TRUE(Sent(game, "c_en_reach_level4"));
    game.Advance(1.0f);
    game.UseWords("CRANE," + platform::Utf::ToUtf8(word));
    game.Run("type crane\nkey ENTER");
    EXPECT_EQ(game.State()["level"]["guesses"].size(), 1u);
}

TEST(LevelFlow, InterstitialsStartAtTheInitialCountAndThenWaitForTheCap) {
    struct Case {
        int counter, initialAdCount;
        int requestsAfterTwoStarts;
    } cases[] = {{6, 7, 0}, {7, 7, 1}, {12, 7, 1}, {3, 2, 1}};
    for (const auto& c : cases) {
        TestGame game;
        Scripts::Service::RemoteConfigService::instance->initialAdCount = c.initialAdCount;
        SetCounter(c.counter);
        GameManager::instance->NextWord();
        game.Advance(2);
        GameManager::instance->NextWord();  // within the cap: no second request
        game.Advance(2);
        EXPECT_EQ(Count(game, kInterstitial), c.requestsAfterTwoStarts) << c.counter << " / " << c.initialAdCount;
        // Every start happens, ad or not.
        EXPECT_EQ(game.State()["page"], "GamePlay");
    }
}

TEST(LevelFlow, OnceTheCapHasPassedTheNextLevelAsksAgain) {
    TestGame game;
    Scripts::Service::RemoteConfigService::instance->capsTime = 90;
    SetCounter(7);
    auto* gm = GameManager::instance;
    gm->NextWord();
    EXPECT_EQ(Count(game, kInterstitial), 1);
    EXPECT_EQ(gm->_adWaitingTime, 90);
    EXPECT_FALSE(gm->CheckAdTime());
    auto left = gm->_finishTimeAndShowAd - std::chrono::system_clock::now();
    EXPECT_GT(left, std::chrono::seconds(85));
    EXPECT_LE(left, std::chrono::seconds(90));
    // The cap has run out (the pacing reads the wall clock, not the game's).
    gm->_finishTimeAndShowAd = std::chrono::system_clock::now() - std::chrono::milliseconds(1);
    EXPECT_TRUE(gm->CheckAdTime());
    game.Advance(2);
    gm->NextWord();
    EXPECT_EQ(Count(game, kInterstitial), 2);
}

TEST(LevelFlow, FreshInstallStartsTheTutorialUnlessTheBuildSkipsIt) {
    {
        TestGame game;
        GameManager::instance->NextWord();
        game.Advance(1);
        EXPECT_TRUE(GameManager::instance->isTutorial);
        EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"TutorialStart"}));
        EXPECT_TRUE(Sent(game, "c_en_reach_level1"));
    }
    TestGame game;
    GameManager::instance->isTestNextTutorial = true;
    GameManager::instance->NextWord();
    game.Advance(1);
    EXPECT_FALSE(GameManager::instance->isTutorial);
    EXPECT_EQ(GameManager::instance->answer, DictionaryManager::instance->activeWordData->data.at(0));
    EXPECT_EQ(HeaderTitle(game), "Level 1");
}

TEST(LevelFlow, AChallengeInGermanUsesTheGermanKeysListAndTitleAndLeavesTheCounter) {
    TestGame game;
    SetCounter(5);
    auto* gm = GameManager::instance;
    gm->StartGameForChallengeFriend(u"KATZE", PuzzleType::ChallengeAFriend, "de");
    game.Advance(2.5f);
    auto state = game.State();
    EXPECT_EQ(state["page"], "GamePlay");
    EXPECT_EQ(state["level"]["puzzleType"], static_cast<int>(PuzzleType::ChallengeAFriend));
    EXPECT_TRUE(state["keys"].contains("Ü"));
    EXPECT_EQ(HeaderTitle(game), "Challenge a Friend");
    // A German word is accepted, an English one is not a word here.
    game.Run("type crane\nkey ENTER\nadvance 1\nkey CLEAR\ntype blume\nkey ENTER\nadvance 2");
    EXPECT_EQ(game.State()["level"]["guesses"], nlohmann::json::array({"BLUME"}));
    EXPECT_EQ(game.State()["counter"], 5);
    EXPECT_FALSE(Sent(game, "c_en_reach_level6"));
}

TEST(LevelFlow, PassToAFriendEndsOnItsOwnPagesAndKeepsTheSavedLevel) {
    const char* kWrong[] = {"CRANE", "STONE", "BRAVE", "MOUSE", "PLANT", "GHOST"};
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        TestGame game;
        SetCounter(4);
        game.store().SetString(GameManager::kGuessesKey, "[\"CRANE\"]");
        game.UseWords("CRANE,STONE,BRAVE,MOUSE,PLANT,GHOST,APPLE");
        GameManager::instance->StartGameForChallengeFriend(u"APPLE", PuzzleType::PassToAFriend, "");
        game.Advance(2.5f);
        EXPECT_EQ(HeaderTitle(game), "Pass to a Friend");
        if (win) {
            game.Guess(u"APPLE");
            game.Advance(1.0f);
            EXPECT_EQ(game.State()["page"], "GamePlay");
            game.Advance(0.6f);
            EXPECT_EQ(game.State()["page"], "WinPasstoFriend");
            EXPECT_NE(PageWord("WinPasstoFriend").find("APPLE"), std::string::npos);
            game.Run("tap UI/Pages/WinPasstoFriend/HomeButton\nadvance 1");
            EXPECT_EQ(Count(game, kInterstitial), 1);
        } else {
            for (const char* w : kWrong) {
                game.Advance(2.0f);
                game.Guess(platform::Utf::ToUtf16(w));
            }
            // The lose page for two seconds, then home.
            game.Advance(1.0f);
            EXPECT_EQ(game.State()["page"], "LosePassToFriend");
            EXPECT_NE(PageWord("LosePassToFriend").find("APPLE"), std::string::npos);
            game.Advance(1.5f);
        }
        EXPECT_EQ(game.State()["page"], "Main");
        auto state = game.State();
        EXPECT_EQ(state["counter"], 4);
        EXPECT_EQ(state["stats"]["winLevel"], 0);
        EXPECT_EQ(state["stats"]["lostLevel"], 0);
        // The regular level's saved row is still there to resume.
        EXPECT_EQ(game.store().GetString(GameManager::kGuessesKey, ""), "[\"CRANE\"]");
    }
}

TEST(LevelFlow, TheMenuLeadsToTheStatisticsAndToGivingUp) {
    TestGame game;
    SetCounter(2);
    GameManager::instance->NextWord();
    game.Advance(1.5f);
    game.Run("tap UI/Pages/GamePlay/Header/MenuButton\nadvance 0.5\ntap UI/Pages/GamePlay/HamburgerMenu/MenuStatistics\nadvance 1");
    EXPECT_EQ(game.State()["page"], "Statistic");
    EXPECT_TRUE(Sent(game, "c_statisticsview_onlevel"));
    game.Run("back\nadvance 1");
    EXPECT_EQ(game.State()["page"], "GamePlay");

    game.Run("tap UI/Pages/GamePlay/Header/MenuButton\nadvance 0.5\ntap UI/Pages/GamePlay/HamburgerMenu/MenuGiveUp\nadvance 1");
    EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"LevelExit"}));
}

TEST(LevelFlow, TheDriversFriendCommandStartsAFriendsWordOrSaysWhyNot) {
    TestGame game;
    struct Case {
        const char* command;
        bool error;
    } cases[] = {{"friend challenge katze xx", true}, {"friend pass kat", true}, {"friend", true},
                 {"friend pass apple", false}};
    for (const auto& c : cases)
        EXPECT_EQ(game.Run(std::string(c.command)).find("error") != std::string::npos, c.error) << c.command;
    game.Advance(2.5f);
    auto state = game.State();
    EXPECT_EQ(state["level"]["answer"], "APPLE");
    EXPECT_EQ(state["level"]["puzzleType"], static_cast<int>(PuzzleType::PassToAFriend));
}
