// Screen-reader labels of tiles, keys and buttons (read through the driver's
// `tree`), and the sentences announced for scored rows and banners.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeAnnouncer.h"
#include "TestGame.h"
#include "core/AccessibilityLabeler.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/AccessibilityLabel.h"
#include "platform/ui/Button.h"
#include "shell/settings/SettingsManager.h"
#include "ui/PlayerOptions.h"

using Scripts::TileStatus;
using Scripts::Manager::AccessibilityLabeler;
using testing_support::TestGame;

namespace {
std::string Label(TestGame& game, const std::string& path) {
    const auto tree = nlohmann::json::parse(game.Run("tree " + path));
    return tree.value("label", "");
}

class Labels : public ::testing::Test {
protected:
    std::shared_ptr<platform::FakeAnnouncer> announcer = std::make_shared<platform::FakeAnnouncer>();
    void SetUp() override { platform::Announcer::SetCurrent(announcer); }
    void TearDown() override { platform::Announcer::SetCurrent(nullptr); }
};
}  // namespace

TEST_F(Labels, TilesAndKeysSayLetterPlaceAndStatusInThePlayersLanguage) {
    TestGame game;
    struct Case {
        const char* lang;
        char16_t letter;
        int column;
        TileStatus status;
        const char* tile;
        const char* key;
    } cases[] = {
        {"en", u'C', 2, TileStatus::FoundRightPosition, "C, third letter, correct place", "C, correct place"},
        {"en", u'R', 0, TileStatus::FoundWrongPosition, "R, first letter, wrong place", "R, wrong place"},
        {"en", u'Q', 4, TileStatus::NotFound, "Q, fifth letter, not in the word", "Q, not in the word"},
        {"en", u'A', 1, TileStatus::PlayingWithLetter, "A, second letter", "A"},
        {"en", 0, 3, TileStatus::PlayingWithoutLetter, "fourth letter, empty", ""},
        {"tr", u'İ', 0, TileStatus::FoundRightPosition, "İ, birinci harf, doğru yerde", "İ, doğru yerde"},
        {"tr", u'I', 2, TileStatus::FoundWrongPosition, "I, üçüncü harf, yanlış yerde", "I, yanlış yerde"},
        {"de", u'Ü', 4, TileStatus::NotFound, "Ü, fünfter Buchstabe, nicht im Wort", "Ü, nicht im Wort"},
        {"fr", u'É', 0, TileStatus::FoundRightPosition, "É, première lettre, bien placée", "É, bien placée"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.tile);
        game.Run(std::string("lang ") + c.lang + "\nadvance 0.5");
        EXPECT_EQ(AccessibilityLabeler::TileLabel(c.letter, c.column, c.status), c.tile);
        if (c.letter) EXPECT_EQ(AccessibilityLabeler::KeyLabel(c.letter, c.status), c.key);
    }
}

TEST_F(Labels, TheTreeCarriesTheLabelsAndAScoredRowIsAnnounced) {
    TestGame game;
    game.UseWords("CRANE,PLANT");
    game.Start(u"PLANT");
    game.Run("type cra\nadvance 0.1");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Grid/Tile_0_2"), "A, third letter");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Grid/Tile_0_3"), "fourth letter, empty");
    game.Run("type ne\nkey ENTER\nadvance 2");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Grid/Tile_0_2"), "A, third letter, correct place");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Keyboard/Layout_en/Key_N"), "N, correct place");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Keyboard/Layout_en/Key_C"), "C, not in the word");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Keyboard/Layout_en/Key_Q"), "Q");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Keyboard/Layout_en/Key_DELETE"), "Delete");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Keyboard/Layout_en/Key_ENTER"), "Guess");
    const std::string sentence =
        "Guess 1: C not in the word, R not in the word, A correct place, N correct place, E not in the word";
    ASSERT_FALSE(announcer->spoken.empty());
    EXPECT_EQ(announcer->spoken.back(), sentence);
    EXPECT_EQ(game.State()["announcements"].back(), sentence);
    // A change of language relabels what is on screen.
    game.Run("lang tr\nadvance 0.5");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Header/MenuButton"), "Menü");
    EXPECT_EQ(Label(game, "UI/Pages/GamePlay/Grid/Tile_0_2"), "üçüncü harf, boş");  // the change of language restarts the level
}

TEST_F(Labels, ABannerIsAnnouncedToo) {
    TestGame game;
    Scripts::Manager::PlayerOptions::Set(Scripts::Manager::PlayerOptions::Option::HardMode, true);
    game.UseWords("TREND,ROBES,CRATE");
    game.Start(u"CRATE");
    game.Guess(u"TREND");
    game.Advance(2);
    game.Guess(u"ROBES");
    EXPECT_EQ(announcer->spoken.back(), "The 2nd letter must be R");
}

// Every button a player can reach on these screens says what it does.
TEST_F(Labels, EveryShownButtonHasALabel) {
    TestGame game;
    game.UseWords("CRANE,PLANT");
    auto check = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        game.Advance(0.5f);
        int checked = 0;
        for (auto* button : game.scene().FindAll<platform::Button>()) {
            const auto& e = button->element();
            if (!e.activeInHierarchy() || e.Path().find(screen) != 0) continue;
            ++checked;
            EXPECT_FALSE(platform::AccessibilityLabel::Of(e).empty()) << e.Path();
        }
        EXPECT_GT(checked, 0);
    };
    game.Advance(3.5f);
    check("UI/Pages/Main");
    Scripts::Manager::SettingsManager::instance->OpenSettings();
    check("UI/Popups/Settings");
    game.Run("back\nadvance 0.5");
    game.Start(u"PLANT");
    check("UI/Pages/GamePlay");
    game.Run("type plant\nkey ENTER\nadvance 6");
    check("UI/Pages/Win");
    game.Run("stats open Main\nadvance 1");
    check("UI/Pages/Statistic");
}
