#include <gtest/gtest.h>

#include "core/DictionaryManager.h"
#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "platform/Utf.h"
#include "TestGame.h"

using testing_support::TestGame;

// Every language plays end to end through the driver: change language, start
// a level on its own words, a wrong guess, then the answer.
TEST(LanguagePlay, EveryLanguagePlaysALevelThroughTheDriver) {
    TestGame game;
    for (auto code : Scripts::Util::Languages::kCodes) {
        SCOPED_TRACE(std::string(code));
        game.Run("lang " + std::string(code));
        auto state = game.State();
        ASSERT_EQ(state["language"], code);
        auto* dict = Scripts::Manager::DictionaryManager::instance;
        ASSERT_TRUE(dict->isWordListReady);
        std::string answer = platform::Utf::ToUtf8(dict->activeWordData->data.at(5));
        std::string other;
        for (auto& w : dict->allWords.Sorted()) {
            std::string candidate = platform::Utf::ToUtf8(w);
            if (candidate != answer) { other = candidate; break; }
        }
        game.Run("start " + answer + "\nadvance 1\ntype " + other + "\nkey ENTER\nadvance 2\ntype " + answer +
                 "\nkey ENTER");
        state = game.State();
        EXPECT_EQ(state["level"]["guesses"], nlohmann::json::array({other, answer}));
        for (auto& tile : state["level"]["rows"][1]) EXPECT_EQ(tile["status"], 6);
        EXPECT_NE(state["submit"]["label"], "");
    }
}

TEST(LanguagePlay, TurkishDottedAndDotlessIAreDifferentLetters) {
    TestGame game;
    game.Run("lang tr\nstart kadın\nadvance 1\ntype kilim\nkey ENTER\nadvance 1");
    auto state = game.State();
    ASSERT_EQ(state["level"]["answer"], "KADIN");
    ASSERT_EQ(state["level"]["guesses"], nlohmann::json::array({"KİLİM"}));
    // K is right; the dotted İ is not the answer's dotless I.
    EXPECT_EQ(state["level"]["rows"][0][0]["status"], 6);
    EXPECT_EQ(state["level"]["rows"][0][1]["status"], 4);
    EXPECT_EQ(state["keys"]["İ"], 4);
    EXPECT_EQ(state["keys"]["I"], 1);
    // Typing a lower-case i on a Turkish keyboard gives İ.
    game.Run("advance 1\ntype i");
    EXPECT_EQ(game.State()["level"]["typed"], "İ");
}

// A change of language in the middle of a level starts the level at the same
// counter again in the new language: its word, an empty grid, fresh keys of
// the new keyboard, and no saved rows of the old word.
TEST(LanguagePlay, ChangingTheLanguageMidLevelStartsItAgainInTheNewLanguage) {
    TestGame game;
    auto* dict = Scripts::Manager::DictionaryManager::instance;
    while (dict->ActiveWordCount() < 3) dict->IncreaseLevel();
    const std::string english = platform::Utf::ToUtf8(dict->GetCurrentWord());
    game.UseWords("CRANE,STONE,GHOST," + english);
    std::string first = english == "CRANE" ? "STONE" : "CRANE";
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 2.5\ntype " + first + "\nkey ENTER\nadvance 2");
    ASSERT_EQ(game.State()["level"]["guesses"].size(), 1u);

    game.Run("lang de\nadvance 2");
    auto s = game.State();
    const std::string german = platform::Utf::ToUtf8(dict->GetCurrentWord());
    EXPECT_EQ(s["language"], "de");
    EXPECT_EQ(s["counter"], 3);
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], german);
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(s["level"]["currentRow"], 0);
    for (auto& row : s["level"]["rows"])
        for (auto& tile : row) EXPECT_EQ(tile["char"], "");
    ASSERT_TRUE(s["keys"].contains("Ü"));
    for (auto& [key, status] : s["keys"].items()) EXPECT_EQ(status, s["keys"]["Ü"]) << key;
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");

    // The German word is typed on the German keyboard and wins the level.
    game.Run("type " + german + "\nkey ENTER\nadvance 1");
    EXPECT_EQ(game.State()["counter"], 4);
}

namespace {
int InterstitialRequests(const TestGame& game) {
    int n = 0;
    for (const auto& line : game.logs()) n += line == "interstitial requested";
    return n;
}
}  // namespace

// A change of the settings never shows an ad: not the language (whose
// restart of the level in play is no next level), not the theme, not the
// reminders, not even when the next level's interstitial is due. Run with
// the test network and with the default house ads.
TEST(LanguagePlay, ASettingsChangeMidLevelNeverShowsAnAd) {
    struct Case { const char* name; const char* commands; };
    const Case cases[] = {
        {"language by the driver", "lang de\nadvance 3"},
        {"language by the menu's popup",
         "tap UI/Pages/GamePlay/Header/MenuButton\nadvance 1\ntap UI/Pages/GamePlay/HamburgerMenu/MenuLanguage\n"
         "advance 1\ntap UI/Popups/LanguageSelect/Panel/LanguageButtons/LanguageButton_tr\nadvance 1\n"
         "tap UI/Popups/LanguageSelect/Panel/ConfirmButton\nadvance 3"},
        {"theme by the header", "tap UI/Pages/GamePlay/Header/ThemeButton\nadvance 1"},
    };
    for (bool houseAds : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (houseAds ? " (house ads)" : " (test network)"));
            auto options = TestGame::Options::WithHouseAds(houseAds);
            TestGame game(options);
            auto* dict = Scripts::Manager::DictionaryManager::instance;
            while (dict->ActiveWordCount() < 8) dict->IncreaseLevel();
            game.Advance(3);
            if (!houseAds) game.services().ads->FinishInterstitialLoad();
            // The play button asks for the run's first interstitial; the cap then runs out.
            game.Run("tap UI/Pages/Main/PlayButton\nadvance 6");
            ASSERT_EQ(InterstitialRequests(game), 1);
            if (houseAds) game.Run("tap UI/Ads/Interstitial/CloseButton\nadvance 1");
            else game.services().ads->DismissInterstitial();
            game.Advance(61);
            ASSERT_EQ(game.State()["page"], "GamePlay");
            if (!houseAds) game.services().ads->FinishInterstitialLoad();
            game.Run(c.commands);
            EXPECT_EQ(InterstitialRequests(game), 1);
            EXPECT_FALSE(Scripts::Manager::AdsManager::instance->interstitialShowing());
            EXPECT_EQ(game.State()["page"], "GamePlay");
        }
    }
}
