// The player-option switches of the settings popup: stored, shown in `state`,
// hard mode locked while a level is under way; hard-mode wins counted apart.
#include <gtest/gtest.h>

#include "core/StatisticManager.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "shell/settings/SettingsManager.h"
#include "shell/settings/Toggle.h"
#include "ui/PlayerOptions.h"
#include "TestGame.h"

using Scripts::Manager::PlayerOptions;
using Scripts::Manager::SettingsManager;
using testing_support::TestGame;

namespace {
void OpenSettings(TestGame& game) {
    SettingsManager::instance->OpenSettings();
    game.Advance(0.5f);
}
}  // namespace

TEST(PlayerOptionSwitches, EachSwitchStoresItsChoiceAndStateShowsIt) {
    struct Case {
        const char* row;
        const char* key;
        const char* field;
    } cases[] = {
        {"HighContrastRow", PlayerOptions::kHighContrastKey, "highContrast"},
        {"HardModeRow", PlayerOptions::kHardModeKey, "hardMode"},
        {"ReducedMotionRow", PlayerOptions::kReducedMotionKey, "reducedMotion"},
    };
    TestGame game;
    game.Advance(3.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(game.State()["settings"][c.field], false);  // off on a fresh install
        OpenSettings(game);
        EXPECT_EQ(game.Run(std::string("tap UI/Popups/Settings/Panel/") + c.row + "/Toggle\nadvance 0.5"), "");
        EXPECT_EQ(game.store().GetInt(c.key, -1), 1);
        EXPECT_EQ(game.State()["settings"][c.field], true);
        // Opening again shows the stored choice.
        game.Run("back\nadvance 0.5");
        OpenSettings(game);
        auto* toggle = game.scene().root().Find(std::string("UI/Popups/Settings/Panel/") + c.row + "/Toggle");
        EXPECT_TRUE(toggle->GetComponent<Scripts::Key::Toggle>()->state);
        game.Run("back\nadvance 0.5");
    }
}

TEST(PlayerOptionSwitches, HardModeChangesOnlyBetweenLevels) {
    TestGame game;
    game.UseWords("CRANE,APPLE");
    game.Start(u"APPLE");
    game.Guess(u"CRANE");
    game.Advance(2);
    OpenSettings(game);
    auto* note = game.scene().root().Find("UI/Popups/Settings/Panel/HardModeLocked");
    EXPECT_TRUE(note->activeSelf());
    game.Run("tap UI/Popups/Settings/Panel/HardModeRow/Toggle\nadvance 0.5");
    EXPECT_FALSE(PlayerOptions::HardMode());
    // The other switches still work mid-level.
    game.Run("tap UI/Popups/Settings/Panel/HighContrastRow/Toggle\nadvance 0.5");
    EXPECT_TRUE(PlayerOptions::HighContrast());

    // Once the level has ended the switch moves again.
    game.Run("back\nadvance 0.5");
    game.Guess(u"APPLE");
    game.Advance(8);
    ASSERT_EQ(game.store().GetString("GuessesWord"), "[]");
    OpenSettings(game);
    EXPECT_FALSE(note->activeSelf());
    game.Run("tap UI/Popups/Settings/Panel/HardModeRow/Toggle\nadvance 0.5");
    EXPECT_TRUE(PlayerOptions::HardMode());
}

TEST(PlayerOptionSwitches, HardModeWinsAreCountedApartAndResetWithTheRest) {
    TestGame game;
    game.UseWords("CRANE,APPLE,MOUSE");
    auto* stats = Scripts::Manager::StatisticManager::instance;
    struct Step {
        bool hard;
        const char16_t* answer;
        int wins, hardWins;
    } steps[] = {{false, u"APPLE", 1, 0}, {true, u"MOUSE", 2, 1}, {true, u"CRANE", 3, 2}};
    for (const auto& step : steps) {
        PlayerOptions::Set(PlayerOptions::Option::HardMode, step.hard);
        game.Start(step.answer);
        game.Guess(step.answer);
        game.Advance(8);
        EXPECT_EQ(stats->winLevel(), step.wins);
        EXPECT_EQ(stats->hardModeWins, step.hardWins);
    }
    EXPECT_EQ(game.store().GetInt(Scripts::Manager::StatisticManager::kHardModeWinsKey), 2);
    game.Run("stats open Main\nadvance 1");
    EXPECT_EQ(stats->hardModeWinsText->text, "Hard-mode wins: 2");
    EXPECT_EQ(game.State()["stats"]["hardModeWins"], 2);
    stats->ResetStatistics();
    EXPECT_EQ(stats->hardModeWins, 0);
    EXPECT_EQ(stats->hardModeWinsText->text, "Hard-mode wins: 0");
}
