// The give-up and quit questions of the main page's popups.
#include <gtest/gtest.h>

#include <string>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "core/ExitPopup.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "platform/Utf.h"
#include "TestGame.h"

using nlohmann::json;
using Scripts::PuzzleType;
using Scripts::Controller::ExitPopup;
using testing_support::TestGame;

namespace {
ExitPopup& Popup(const char* id) { return *PelmoUI::PelmoUIManager::GetPopup(id)->element().GetComponent<ExitPopup>(); }

bool Sent(TestGame& game, const std::string& name) {
    for (auto& n : game.services().analytics->Names())
        if (n == name) return true;
    return false;
}
}  // namespace

// Giving up counts a regular level as lost (the streak ends), moves the
// counter on and goes home. A friend's word given up is that level's loss:
// its own lose page, then home, with the statistics, the player's counter and
// the player's saved rows as they were.
TEST(MainPageExitPopup, GivingUpRecordsALossOnlyForARegularLevel) {
    struct Case {
        PuzzleType type;
        int lostLevel, currentStreak, counter;
        const char* pageAfterASecond;
        bool exitEvent;
    } cases[] = {{PuzzleType::Regular, 1, 0, 2, "Main", true},
                 {PuzzleType::PassToAFriend, 0, 1, 1, "LosePassToFriend", false}};
    const std::string kOwnRows = "[\"STONE\"]";
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestGame game;
        game.Advance(1);
        auto* dict = Scripts::Manager::DictionaryManager::instance;
        dict->IncreaseLevel();  // past the tutorial
        game.Run("stats win 3");
        const bool regular = c.type == PuzzleType::Regular;
        if (!regular) game.store().SetString("GuessesWord", kOwnRows);
        PelmoUI::PelmoUIManager::Open("GamePlay", PelmoUI::UIType::Page);
        Scripts::Manager::GameManager::instance->PrepareLevel(c.type, u"CRANE", false);
        game.Advance(1);
        game.Guess(u"HEART");
        game.Advance(3);
        ASSERT_EQ(Scripts::Manager::GameManager::instance->guesses.size(), 1u);

        // The level's give-up: the question, then the popup.
        Scripts::Manager::GameManager::instance->OpenExitPopup();
        game.Advance(1);
        auto& popup = Popup("LevelExit");
        EXPECT_EQ(popup.questionText->text,
                  Scripts::Manager::LocalizationManager::instance->GetLocalizedValue("level_lose_exit"));
        EXPECT_EQ(game.Run("tap UI/Popups/LevelExit/Panel/YesButton\nadvance 1"), "");

        auto s = game.State();
        EXPECT_EQ(s["stats"]["winLevel"], 1);
        EXPECT_EQ(s["stats"]["lostLevel"], c.lostLevel);
        EXPECT_EQ(s["stats"]["currentStreak"], c.currentStreak);
        EXPECT_EQ(s["counter"], c.counter);
        EXPECT_EQ(s["page"], c.pageAfterASecond);
        EXPECT_EQ(s["popups"], json::array());
        EXPECT_EQ(Sent(game, "c_en_exit_level2"), c.exitEvent);
        game.Advance(2);
        EXPECT_EQ(game.State()["page"], "Main");
        if (!regular) { EXPECT_EQ(game.store().GetString("GuessesWord"), kOwnRows); }
    }
}

// The rows of a given-up level are not replayed on the next word.
TEST(MainPageExitPopup, TheNextLevelAfterGivingUpStartsWithAnEmptyGrid) {
    TestGame game;
    game.Advance(1);
    Scripts::Manager::DictionaryManager::instance->IncreaseLevel();  // past the tutorial
    auto* gm = Scripts::Manager::GameManager::instance;
    gm->NextWord();
    game.Advance(1.5f);
    game.UseWords("CRANE,STONE," + platform::Utf::ToUtf8(gm->answer));
    game.Run("type crane\nkey ENTER\nadvance 2");
    ASSERT_EQ(game.store().GetString("GuessesWord"), "[\"CRANE\"]");
    gm->OpenExitPopup();
    game.Run("advance 1\ntap UI/Popups/LevelExit/Panel/YesButton\nadvance 1");
    EXPECT_EQ(game.store().GetString("GuessesWord"), "[]");
    game.Run("tap UI/Pages/Main/PlayButton\nadvance 2");
    auto s = game.State();
    EXPECT_EQ(s["counter"], 2);
    EXPECT_TRUE(s["level"]["guesses"].empty());
    EXPECT_EQ(s["level"]["currentRow"], 0);
}

TEST(MainPageExitPopup, GivingUpFromTheLosePopupClosesIt) {
    TestGame game;
    game.Advance(1);
    Scripts::Manager::DictionaryManager::instance->IncreaseLevel();
    PelmoUI::PelmoUIManager::Open("Lose", PelmoUI::UIType::Popup);
    game.Advance(1);
    ASSERT_EQ(game.State()["popups"], json::array({"Lose"}));
    Popup("LevelExit").ExitLevel();
    game.Advance(1);
    auto s = game.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(s["page"], "Main");
    EXPECT_EQ(s["counter"], 2);
}

TEST(MainPageExitPopup, NoKeepsTheLevelAndYesOnTheQuitQuestionEndsTheGame) {
    TestGame game;
    game.Advance(1);
    int quits = 0;
    ExitPopup::quitApplication = [&quits] { ++quits; };
    // No on the give-up question changes nothing.
    PelmoUI::PelmoUIManager::Open("LevelExit", PelmoUI::UIType::Popup);
    game.Run("advance 1\ntap UI/Popups/LevelExit/Panel/NoButton\nadvance 1");
    auto s = game.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(s["counter"], 0);
    EXPECT_EQ(s["stats"]["lostLevel"], 0);

    // Back on the start page asks to quit; no stays, yes quits.
    game.Run("back\nadvance 1\ntap UI/Popups/ExitGame/Panel/NoButton\nadvance 1");
    EXPECT_EQ(game.State()["popups"], json::array());
    EXPECT_EQ(quits, 0);
    game.Run("back\nadvance 1\ntap UI/Popups/ExitGame/Panel/YesButton\nadvance 1");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(game.Logged("Exit!"));
    EXPECT_EQ(game.State()["popups"], json::array());
    ExitPopup::quitApplication = nullptr;
}
