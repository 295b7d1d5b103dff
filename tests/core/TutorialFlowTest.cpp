#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/TutorialManager.h"
#include "platform/Utf.h"
#include "shell/AppStart.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "TestGame.h"

using Scripts::Manager::DictionaryManager;
using Scripts::Manager::GameManager;
using Scripts::Manager::TutorialManager;
using testing_support::TestGame;

namespace {
std::vector<std::string> Popups(nlohmann::json& s) { return s["popups"].get<std::vector<std::string>>(); }

bool Shows(nlohmann::json& s, const std::string& id) {
    auto p = Popups(s);
    return std::find(p.begin(), p.end(), id) != p.end();
}

// A word of the list, not guessed yet, other than `word` typed only with `word`'s letters (the
// only keys the tutorial leaves usable); empty when the list has none.
std::u16string OtherWordFromLetters(const std::u16string& word) {
    std::set<char16_t> letters(word.begin(), word.end());
    auto& guessed = GameManager::instance->guesses;
    for (auto& w : DictionaryManager::instance->allWords.Sorted())
        if (w != word && w.size() == word.size() && std::find(guessed.begin(), guessed.end(), w) == guessed.end() &&
            std::all_of(w.begin(), w.end(), [&](char16_t c) { return letters.count(c) > 0; }))
            return w;
    return {};
}

std::string U8(const std::u16string& s) { return platform::Utf::ToUtf8(s); }

// Taps the continue button of the open tutorial popup `id` and lets the next step settle.
void Continue(TestGame& game, const std::string& id) {
    auto out = game.Run("tap UI/Popups/" + id + "/Panel/ContinueButton\nadvance 1");
    ASSERT_EQ(out, "") << id;
}

// Plays the whole tutorial of the current language through the driver, the
// way a player does: popups, word steps, a wrong word on each row where the
// letters allow one, the finish. `start` are the commands that begin it.
void PlayTutorial(TestGame& game, const std::string& code, const std::string& start = "tutorial\nadvance 1") {
    SCOPED_TRACE(code);
    game.Run(start);
    auto& d = TutorialManager::instance->activeTutorialData;
    ASSERT_EQ(d.languageShortCode, code);
    auto s = game.State();
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], U8(d.answer));
    EXPECT_TRUE(GameManager::instance->isTutorial);
    ASSERT_TRUE(Shows(s, "TutorialStart"));
    Continue(game, "TutorialStart");
    ASSERT_TRUE(Shows(s = game.State(), "Tutorial1"));
    Continue(game, "Tutorial1");

    const std::u16string words[] = {d.firstWord, d.secondWord, d.thirdWord, d.answer};
    const char* after[] = {"Tutorial", "Tutorial2", "Tutorial3", "TutorialFinish"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        s = game.State();
        std::string banner = s["banner"]["text"];
        if (row < 3) EXPECT_NE(banner.find(U8(words[row])), std::string::npos) << banner;
        else EXPECT_EQ(banner, Scripts::Util::Languages::Text("tutorial_fourth_detail"));
        // Only the word's letters are usable.
        std::set<char16_t> letters(words[row].begin(), words[row].end());
        for (auto& [key, status] : s["keys"].items())
            EXPECT_EQ(status.get<int>(), letters.count(platform::Utf::ToUtf16(key)[0]) ? 2 : 1) << key;

        std::u16string other = OtherWordFromLetters(words[row]);
        if (!other.empty()) {
            game.Guess(other);
            s = game.State();
            EXPECT_EQ(s["level"]["guesses"].size(), static_cast<size_t>(row)) << U8(other) << " was scored";
            EXPECT_EQ(s["level"]["currentRow"], row);
            EXPECT_EQ(s["level"]["typed"], "");
            for (auto& tile : s["level"]["rows"][row]) EXPECT_EQ(tile["status"], 2);  // pale, ready to type
        }
        game.Guess(words[row]);
        game.Advance(1.5f);
        s = game.State();
        EXPECT_EQ(s["level"]["guesses"].size(), static_cast<size_t>(row + 1));
        ASSERT_TRUE(Shows(s, after[row])) << s["popups"];
        if (row < 3) Continue(game, after[row]);
    }
    EXPECT_LT(s["banner"]["alpha"].get<double>(), 0.01);  // the finish closes the banner
    EXPECT_EQ(s["counter"], 0);

    Continue(game, "TutorialFinish");
    s = game.State();
    EXPECT_EQ(s["counter"], 1);
    EXPECT_FALSE(GameManager::instance->isTutorial);
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
    EXPECT_TRUE(game.Logged("level ended: won (tutorial)"));
    EXPECT_TRUE(game.Logged("statistics: won with 4 guesses"));
    EXPECT_EQ(s["playedGameCount"], 1);
    EXPECT_EQ(s["stats"]["winLevel"], 1);
    EXPECT_EQ(s["stats"]["distribution"][3], 1);  // won with the fourth guess
}
}  // namespace

// The opening of the game: the splash over the main page, then the welcome
// page of a first start, whose play button starts the tutorial.
void OpenLikeTheWindow(TestGame& game) {
    Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
    game.Advance(0.5f);
    auto s = game.State();
    EXPECT_TRUE(s["splash"]);
    EXPECT_EQ(s["page"], "Main");
    game.Advance(3.0f);
    s = game.State();
    EXPECT_FALSE(s["splash"]);
    EXPECT_TRUE(s["welcome"]);
    EXPECT_EQ(s["page"], "Main");
}

constexpr const char* kWelcomePlay = "tap UI/HowToPlayWelcome/PlayButton\nadvance 1";

TEST(TutorialFlow, FreshInstallPlaysTheEnglishTutorialToAWonLevel) {
    TestGame game;
    OpenLikeTheWindow(game);
    PlayTutorial(game, "en", kWelcomePlay);
    // The win page follows; its next-level button starts the ordinary level
    // that follows: level word 1, keys not dimmed.
    game.Advance(1.0f);
    ASSERT_EQ(game.State()["page"], "Win");
    game.Run("tap UI/Pages/Win/NextButton\nadvance 2");
    auto s = game.State();
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], U8(DictionaryManager::instance->activeWordData->data.at(1)));
    EXPECT_EQ(s["keys"]["Q"], 1);
    game.Run("advance 1\nkey Q");
    EXPECT_EQ(game.State()["level"]["typed"], "Q");
}

TEST(TutorialFlow, AFreshTurkishInstallPlaysTheTurkishRecordFromTheSplashOn) {
    TestGame::Options options;
    options.language = "tr";
    TestGame game(options);
    OpenLikeTheWindow(game);
    EXPECT_EQ(game.State()["language"], "tr");
    PlayTutorial(game, "tr", kWelcomePlay);
}

TEST(TutorialFlow, ALaterStartGoesFromTheSplashToTheMainPageWhosePlayStartsTheTutorial) {
    TestGame game;
    game.store().SetInt("ShowHowtoPlay", 1);
    Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
    game.Advance(3.5f);
    auto s = game.State();
    EXPECT_FALSE(s["welcome"]);
    EXPECT_EQ(s["page"], "Main");
    PlayTutorial(game, "en", "tap UI/Pages/Main/PlayButton\nadvance 1");
}

TEST(TutorialFlow, TheDriversStartShortcutSkipsTheSplashAndTheWelcomePage) {
    TestGame game;
    Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
    game.Run("start crane\nadvance 4");
    auto s = game.State();
    EXPECT_FALSE(s["splash"]);
    EXPECT_FALSE(s["welcome"]);
    EXPECT_EQ(s["page"], "GamePlay");
    EXPECT_EQ(s["level"]["answer"], "CRANE");
}

TEST(TutorialFlow, EveryLanguagePlaysItsOwnRecord) {
    for (auto code : Scripts::Util::Languages::kCodes) {
        TestGame game;
        game.Run("lang " + std::string(code));
        PlayTutorial(game, std::string(code));
    }
}

TEST(TutorialFlow, DimmedKeysTypeNothingAndTheScriptedWordCanBeTypedOverThePaleOne) {
    TestGame game;
    game.Run("tutorial\nadvance 1\ntap UI/Popups/TutorialStart/Panel/ContinueButton\nadvance 1\n"
             "tap UI/Popups/Tutorial1/Panel/ContinueButton\nadvance 1");
    game.Run("key B\nkey Q");
    EXPECT_EQ(game.State()["level"]["typed"], "");
    game.Run("key M\nkey E");
    EXPECT_EQ(game.State()["level"]["typed"], "ME");
    // A row of usable letters that is not a word only shakes: no banner of its own.
    game.Run("key M\nkey M\nkey M\nkey ENTER\nadvance 0.3");
    auto s = game.State();
    EXPECT_EQ(s["level"]["typed"], "MEMMM");
    EXPECT_NE(s["banner"]["text"].get<std::string>().find("MEDIA"), std::string::npos);
}

TEST(TutorialFlow, StartsOnlyAtLevelCounterZero) {
    TestGame game;
    DictionaryManager::instance->IncreaseLevel();
    auto out = game.Run("tutorial");
    EXPECT_NE(out.find("level counter 0"), std::string::npos) << out;
    EXPECT_FALSE(GameManager::instance->isTutorial);
}

TEST(TutorialFlow, StateControlOpensThePopupThatFollowsTheRow) {
    TestGame game;
    auto* tutorial = TutorialManager::instance;
    tutorial->InitTutorial();
    auto& d = tutorial->activeTutorialData;
    struct Case {
        int guesses;
        std::u16string word;
        const char* popup;  // null: none
        bool finished;
    } cases[] = {
        {1, d.firstWord, "Tutorial", false},   {2, d.secondWord, "Tutorial2", false},
        {3, d.thirdWord, "Tutorial3", false},  {4, d.answer, "TutorialFinish", true},
        {2, d.answer, "TutorialFinish", true}, {2, d.firstWord, nullptr, false},
        {1, d.thirdWord, nullptr, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.guesses) + " " + U8(c.word));
        EXPECT_EQ(tutorial->TutorialStateControl(c.guesses, c.word), c.finished);
        game.Advance(0.5f);
        auto s = game.State();
        auto popups = Popups(s);
        if (c.popup) EXPECT_EQ(popups, std::vector<std::string>{c.popup});
        else EXPECT_TRUE(popups.empty());
        for (auto& id : popups) PelmoUI::PelmoUIManager::GetPopup(id)->Close();
        game.Advance(0.5f);
    }
}

TEST(TutorialFlow, MainPagePlayStartsTheTutorialAtCounterZeroUnlessTheBuildSkipsIt) {
    {
        TestGame game;
        game.Run("advance 1\ntap UI/Pages/Main/PlayButton\nadvance 1");
        auto s = game.State();
        EXPECT_TRUE(GameManager::instance->isTutorial);
        EXPECT_EQ(s["popups"], nlohmann::json::array({"TutorialStart"}));
    }
    TestGame game;
    GameManager::instance->isTestNextTutorial = true;
    game.Run("advance 1\ntap UI/Pages/Main/PlayButton\nadvance 1");
    auto s = game.State();
    EXPECT_FALSE(GameManager::instance->isTutorial);
    EXPECT_EQ(s["level"]["answer"], U8(DictionaryManager::instance->activeWordData->data.at(0)));
    EXPECT_EQ(s["popups"], nlohmann::json::array());
}

// The game page's menu reaches the language popup: a change of language in
// the middle of the tutorial starts it again with the new language's record.
TEST(TutorialFlow, ChangingLanguageMidwayRestartsTheTutorialInTheNewLanguage) {
    TestGame game;
    game.Run("tutorial\nadvance 1\ntap UI/Popups/TutorialStart/Panel/ContinueButton\nadvance 1\n"
             "tap UI/Popups/Tutorial1/Panel/ContinueButton\nadvance 1\ntype MEDIA\nkey ENTER\nadvance 1.5");
    ASSERT_EQ(game.State()["popups"], nlohmann::json::array({"Tutorial"}));
    game.Run("lang tr\nadvance 1");
    auto s = game.State();
    EXPECT_EQ(s["level"]["answer"], "KADIN");
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(s["popups"], nlohmann::json::array({"TutorialStart"}));
    Continue(game, "TutorialStart");
    Continue(game, "Tutorial1");
    game.Guess(u"TAVUK");
    game.Advance(1.5f);
    s = game.State();
    EXPECT_EQ(s["level"]["guesses"], nlohmann::json::array({"TAVUK"}));
    EXPECT_EQ(s["popups"], nlohmann::json::array({"Tutorial"}));
}

// The word step's banner stays for the whole row: a short warning in between
// (Enter on an empty row, a word played before) gives way to it again.
TEST(TutorialFlow, ShortWarningsGiveTheBannerBackToTheWordStep) {
    TestGame game;
    game.Run("tutorial\nadvance 1\ntap UI/Popups/TutorialStart/Panel/ContinueButton\nadvance 1\n"
             "tap UI/Popups/Tutorial1/Panel/ContinueButton\nadvance 1\nkey ENTER\nadvance 0.3");
    EXPECT_EQ(game.State()["banner"]["text"], Scripts::Util::Languages::Text("too_short"));
    game.Advance(1.5f);
    auto s = game.State();
    EXPECT_NE(s["banner"]["text"].get<std::string>().find("MEDIA"), std::string::npos);
    EXPECT_NEAR(s["banner"]["alpha"].get<double>(), 1.0, 0.01);
}
