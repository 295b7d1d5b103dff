#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardButton.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
#include "core/TutorialManager.h"
#include "core/TutorialPopupPanel.h"
#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/HowToPlayPage.h"
#include "shell/settings/SettingsManager.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeManager.h"
#include "TestGame.h"

using Scripts::Manager::GameManager;
using Scripts::Manager::PlayerOptions;
using Scripts::Theme::ThemeCatalog;
using Scripts::Theme::ThemeManager;
using testing_support::TestGame;

namespace {
constexpr const char* kSwitch = "tap UI/Popups/Settings/Panel/HighContrastRow/Toggle\nadvance 0.5";

void OpenSettings(TestGame& game) {
    Scripts::Manager::SettingsManager::instance->OpenSettings();
    game.Advance(0.5f);
}
}  // namespace

// The settings switch turns the colours of a level under way at once, in
// either theme, and back: tiles, keys, the statistics' bars.
TEST(HighContrast, TheSwitchRecoloursTilesKeysAndBarsInBothThemes) {
    for (int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        TestGame game;
        ThemeManager::instance->SetTheme(theme);
        game.UseWords("PLANE,APPLE");
        game.Start(u"APPLE");
        game.Guess(u"PLANE");  // P, L, A misplaced; E right
        game.Advance(2);
        auto* gm = GameManager::instance;
        auto* keys = Scripts::Manager::KeyboardManager::instance;
        auto* bar = game.scene().root().Find("UI/Pages/Statistic/ChartPanel/ChartArea/LineChart/Option1/Line/Bar");
        ASSERT_NE(bar, nullptr);
        for (bool on : {true, false}) {
            SCOPED_TRACE(on);
            OpenSettings(game);
            game.Run(kSwitch);
            EXPECT_EQ(PlayerOptions::HighContrast(), on);
            const auto& t = (on ? ThemeCatalog::HighContrastThemes() : ThemeCatalog::Themes())[theme];
            EXPECT_EQ(gm->words[0][0]->filledBackground->color, t.tileFoundWrongPositionColor);
            EXPECT_EQ(gm->words[0][4]->filledBackground->color, t.tileFoundRightPositionColor);
            EXPECT_EQ(gm->words[0][4]->charText->color, t.tileOpenedTextColor);
            EXPECT_EQ(keys->GetKeyButton(u'E')->bg->sprite->name, t.keyboardRightPosition.name);
            EXPECT_EQ(keys->GetKeyButton(u'P')->bg->sprite->name, t.keyboardFoundWrongPosition.name);
            EXPECT_EQ(keys->GetKeyButton(u'E')->text->color, t.keyboardKeyTextRightPosition);
            EXPECT_EQ(bar->GetComponent<platform::Image>()->color, t.tileFoundRightPositionColor);
            Scripts::Manager::SettingsManager::instance->Init();
        }
        EXPECT_EQ(game.store().GetInt(PlayerOptions::kHighContrastKey, -1), 0);
    }
}

TEST(HighContrast, HowToPlayNamesOrangeAndBlueInTheirColours) {
    TestGame game;
    PlayerOptions::Set(PlayerOptions::Option::HighContrast, true);
    struct Case {
        const char* lang;
        const char* blue;
        const char* orange;
    } cases[] = {{"en", "Blue", "Orange"}, {"tr", "Mavi", "Turuncu"}, {"de", "Blau", "Orange"}, {"fr", "Bleu", "Orange"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        game.Run(std::string("lang ") + c.lang + "\nadvance 0.5");
        // The welcome page's legend.
        auto* welcome = Scripts::Manager::HowToPlayManager::instance;
        welcome->Init(false);
        EXPECT_EQ(welcome->info1->text.rfind(std::string("<color=#1F6FD1>") + c.blue + "</color> ", 0), 0u)
            << welcome->info1->text;
        EXPECT_EQ(welcome->info3->text.rfind(std::string("<color=#C4520A>") + c.orange + "</color> ", 0), 0u)
            << welcome->info3->text;
        bool sawRight = false;
        for (auto* tile : welcome->_tiles)
            if (tile->status == Scripts::TileStatus::FoundRightPosition) {
                sawRight = true;
                EXPECT_EQ(tile->filledBackground->color, Scripts::Theme::ActiveTheme().tileFoundRightPositionColor);
            }
        EXPECT_TRUE(sawRight);
    }
    // The rules popup: its hints name the shown colours, its rows take them.
    game.Run("lang en\nadvance 0.5\nhowtoplay\nadvance 3");
    auto* page = game.scene().FindFirst<Scripts::Controller::HowToPlayPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->secondWordInfo->text.find("orange letters"), std::string::npos) << page->secondWordInfo->text;
    EXPECT_NE(page->thirdWordInfo->text.find("orange"), std::string::npos);
    for (auto* tile : page->thirdWordTiles)
        EXPECT_EQ(tile->filledBackground->color, Scripts::Theme::ActiveTheme().tileFoundRightPositionColor);
}

TEST(HighContrast, TheTutorialsRulesNameTheColoursShown) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        TestGame game;
        PlayerOptions::Set(PlayerOptions::Option::HighContrast, on);
        auto* tutorial = Scripts::Manager::TutorialManager::instance;
        tutorial->InitTutorial();
        tutorial->TutorialStateControl(1, tutorial->activeTutorialData.firstWord);
        game.Advance(0.5f);
        const std::string text = tutorial->popupPanels.at("Tutorial")->tmpText->text;
        EXPECT_EQ(text.find(on ? "Orange:" : "Green:"), 0u) << text;
    }
}
