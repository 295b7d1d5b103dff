/*
 * Drives the rules popup and the welcome page inside a whole TestGame and checks their tiles,
 * texts and buttons and what they leave in the preference store. The popup is opened by a script
 * command and looked up by its id, while the welcome page is reached through its manager's static
 * instance, so a TestGame has to exist before either is touched. Game time moves only when a test
 * advances it, which lets the reveal be examined before, during and after the fill. The store
 * outlives a game when it is passed in through the options, and that is how a second launch is
 * imitated.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Languages.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/ThemeManager.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/HowToPlayPage.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "TestGame.h"

using Scripts::Controller::HowToPlayPage;
using Scripts::Controller::Tile;
using Scripts::Manager::HowToPlayManager;
using testing_support::TestGame;

namespace {
// Must be called after the TestGame is built, and again for each new one, since the reference
// points into that game's scene.
HowToPlayPage& Page() {
    return *PelmoUI::PelmoUIManager::GetPopup("HowtoPlay")->element().GetComponent<HowToPlayPage>();
}

// Gathers the UTF-16 letters in tile order and converts them in one go, so a row compares directly
// with a UTF-8 word.
std::string Letters(const std::vector<Tile*>& tiles) {
    std::u16string s;
    for (auto* t : tiles) s.push_back(t->char_);
    return platform::Utf::ToUtf8(s);
}

std::vector<int> Statuses(const std::vector<Tile*>& tiles) {
    std::vector<int> out;
    for (auto* t : tiles) out.push_back(static_cast<int>(t->status));
    return out;
}
}  // namespace

// The rules popup as the settings open it: the record's rows scored against
// its answer and revealed, the main text naming letters of the first word.
TEST(HowToPlay, RulesPopupShowsTheRecordOfTheCurrentLanguage) {
    struct Case {
        const char* lang;
        const char* rows[3];
        std::vector<int> statuses[3];
        const char* mainStart;  // {0} = the first word's second letter
        std::string named[2];   // {1} fifth letter, {2} first letter
    } cases[] = {
        {"en", {"MEDIA", "REACT", "HEART"}, {{4, 6, 4, 4, 5}, {5, 6, 6, 4, 6}, {6, 6, 6, 6, 6}}, "<font=\"Bariol_Bold_Default\">E</font>", {"A", "M"}},
        {"tr", {"TAVUK", "SAKIN", "KADIN"}, {{4, 6, 4, 4, 5}, {4, 6, 5, 6, 6}, {6, 6, 6, 6, 6}}, "<font=\"Bariol_Bold_Default\">A</font>", {"K", "T"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        TestGame game;
        // Stops at 0.05 s, half way to the start of the fill, so the tiles can be seen still
        // unfilled.
        game.Run(std::string("lang ") + c.lang + "\nhowtoplay\nadvance 0.05");
        auto& page = Page();
        std::vector<Tile*>* rows[3] = {&page.firstWordTiles, &page.secondWordTiles, &page.thirdWordTiles};
        // Not revealed yet: every tile's fill starts 0.1 s after the popup opens, all at once.
        for (int r = 0; r < 3; ++r)
            for (auto* tile : *rows[r]) EXPECT_LT(tile->filledBackground->element().localScale.y, 0.01f);
        // Now 0.2 s after opening, about 0.1 s into the fill: far enough to measure.
        game.Advance(0.15f);
        // The first tile serves as the yardstick for the others; a delay per tile or per row would
        // show up as a different scale here.
        const float first = rows[0]->front()->filledBackground->element().localScale.y;
        EXPECT_GT(first, 0.01f);
        for (int r = 0; r < 3; ++r)
            for (auto* tile : *rows[r]) EXPECT_NEAR(tile->filledBackground->element().localScale.y, first, 0.01f);
        // Long enough for the fills to end at full scale before letters and statuses are compared.
        game.Advance(1.5f);
        EXPECT_EQ(game.State()["popups"], nlohmann::json::array({"HowtoPlay"}));
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(Letters(*rows[r]), c.rows[r]);
            EXPECT_EQ(Statuses(*rows[r]), c.statuses[r]);
            for (auto* tile : *rows[r]) EXPECT_NEAR(tile->filledBackground->element().localScale.y, 1.0f, 0.01f);
        }
        const std::string& main = page.mainInfo->text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(main.rfind(c.mainStart, 0), 0u) << main;
        for (auto& letter : c.named)
            EXPECT_NE(main.find("<font=\"Bariol_Bold_Default\">" + letter + "</font>"), std::string::npos) << main;
        // A brace left over would mean a placeholder was not replaced by its letter.
        EXPECT_EQ(main.find('{'), std::string::npos) << main;
        EXPECT_FALSE(page.endText->text.empty());
    }
}

// Both games share one store, and the first is destroyed at the end of its block before the second
// starts, so only the stored flag can carry the memory across.
TEST(HowToPlay, WelcomePageOpensOncePerInstall) {
    TestGame::Options options;
    options.store = std::make_shared<platform::MemoryPreferenceStore>();
    auto& store = options.store;
    {
        TestGame game(options);
        auto* welcome = HowToPlayManager::instance;
        EXPECT_TRUE(welcome->DecideAndShow());
        EXPECT_TRUE(welcome->isOpen());
        EXPECT_EQ(store->GetInt("ShowHowtoPlay"), 1);
        // Closed first, so that isOpen below tells whether the refused call opened the page again.
        welcome->Close();
        EXPECT_FALSE(welcome->DecideAndShow());
        EXPECT_FALSE(welcome->isOpen());
    }
    TestGame again(options);
    EXPECT_FALSE(HowToPlayManager::instance->DecideAndShow());
}

TEST(HowToPlay, WelcomePageFillsTilesAndLegend) {
    TestGame game;
    auto* theme = Scripts::Theme::ThemeManager::instance;
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        // The theme is set before Init because the legend's green depends on it; yellow and gray
        // are expected to be the same in both themes.
        theme->SetTheme(index);
        auto* welcome = HowToPlayManager::instance;
        welcome->Init(false);
        std::string letters;
        for (auto* t : welcome->_tiles) letters += platform::Utf::ToUtf8(t->char_);
        // Three five-letter words run together: WORLD, LIGHT, HAPPY. The exact match in the second
        // round also shows that a repeated Init replaces the letters and does not add to them.
        EXPECT_EQ(letters, "WORLDLIGHTHAPPY");
        EXPECT_EQ(welcome->info1->text,
                  "<color=#f5cc7f>Yellow</color> means the letter is in the word but in the wrong spot.");
        EXPECT_EQ(welcome->info2->text, "<color=#999999>Gray</color> means the letter is not in the word.");
        std::string green = index == 0 ? "#75D3CA" : "#88be9b";
        EXPECT_EQ(welcome->info3->text,
                  "<color=" + green + ">Green</color> means the letter is in the word and in the right spot.");
    }
}

TEST(HowToPlay, PlayButtonStartsTheGameUnlessAChallengeLinkStartedIt) {
    {
        TestGame game;
        HowToPlayManager::instance->DecideAndShow();
        game.Run("advance 0.5\ntap UI/HowToPlayWelcome/PlayButton\nadvance 1");
        EXPECT_FALSE(HowToPlayManager::instance->isOpen());
        EXPECT_TRUE(Scripts::Manager::GameManager::instance->isTutorial);  // counter 0: the tutorial
        EXPECT_EQ(game.State()["page"], "GamePlay");
    }
    TestGame game;
    // With this flag set, the button only closes the page: no tutorial starts and the main page
    // stays. The flag is back at 0 afterwards, so it counts for one press.
    game.store().SetInt("Player_Pref_From_Link", 1);
    HowToPlayManager::instance->DecideAndShow();
    game.Run("advance 0.5\ntap UI/HowToPlayWelcome/PlayButton\nadvance 1");
    EXPECT_EQ(game.store().GetInt("Player_Pref_From_Link"), 0);
    EXPECT_FALSE(Scripts::Manager::GameManager::instance->isTutorial);
    EXPECT_EQ(game.State()["page"], "Main");
}

TEST(HowToPlay, FromTheSettingsTheWelcomePageOffersOnlyBack) {
    TestGame game;
    auto* welcome = HowToPlayManager::instance;
    // Opened directly rather than through DecideAndShow, the call that records the first showing.
    welcome->Open(true);
    EXPECT_TRUE(welcome->BackButton->element().activeSelf());
    EXPECT_FALSE(welcome->PlayButton->element().activeSelf());
    EXPECT_FALSE(welcome->WelcomeText->element().activeSelf());
    game.Run("advance 0.5\ntap UI/HowToPlayWelcome/BackButton");
    EXPECT_FALSE(welcome->isOpen());
    EXPECT_EQ(game.store().GetInt("ShowHowtoPlay"), 0);  // the settings do not use up the first showing
}
