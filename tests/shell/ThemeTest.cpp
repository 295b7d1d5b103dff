#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
#include "economy/BulbBoosterManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Element.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeManager.h"
#include "ui/ThemeTextController.h"
#include "TestGame.h"

using Scripts::Theme::ThemeManager;
using testing_support::TestGame;

TEST(Themes, AFreshInstallStoresAndShowsTheme1) {
    TestGame game;
    EXPECT_EQ(game.store().GetInt("ActiveThemeIndex", -1), 1);
    EXPECT_EQ(ThemeManager::instance->ActiveThemeIndex(), 1);
    // Screens set up before the first frame already use the stored theme.
    auto* enter = game.scene().root().Find("UI/Pages/GamePlay/Keyboard/Layout_en/Key_ENTER/Label");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->GetComponent<platform::Text>()->color, ThemeManager::instance->themes[1].keyboardKeyTextDefault);
}

TEST(Themes, AnIndexBeyondTheListChangesNothing) {
    TestGame game;
    ThemeManager::instance->SetTheme(5);
    EXPECT_TRUE(game.Logged("setting theme with 5"));
    EXPECT_EQ(game.store().GetInt("ActiveThemeIndex"), 1);
    EXPECT_EQ(ThemeManager::instance->ActiveThemeIndex(), 1);
}

TEST(Themes, SwitchingRecoloursTilesKeysAndScreens) {
    TestGame game;
    game.UseWords("CRANE,APPLE");
    game.Start(u"APPLE");
    game.Guess(u"CRANE");
    game.Advance(2);
    auto& themes = ThemeManager::instance->themes;
    ThemeManager::instance->SetTheme(0);
    EXPECT_EQ(game.store().GetInt("ActiveThemeIndex"), 0);
    auto* gm = Scripts::Manager::GameManager::instance;
    auto* absentTile = gm->words[0][0];  // C
    EXPECT_EQ(absentTile->filledBackground->color, themes[0].tileNotFoundColor);
    EXPECT_EQ(gm->words[1][0]->background->color, themes[0].tileIdleBackgroundColor);
    auto* c = Scripts::Manager::KeyboardManager::instance->GetKeyButton(u'C');
    EXPECT_EQ(c->bg->sprite->name, themes[0].keyboardWrong.name);
    auto* q = Scripts::Manager::KeyboardManager::instance->GetKeyButton(u'Q');
    EXPECT_EQ(q->bg->sprite->name, themes[0].defaultSprite.name);
    EXPECT_EQ(q->text->color, themes[0].keyboardKeyTextDefault);
}

namespace {
// Every colour the player sees in the grid's first three rows: a scored row,
// the row being typed (letters and bulb-revealed columns 0 and 4) and an
// untouched row (a base under a grown fill, a hidden border do not show).
std::vector<platform::Color> GridColours(TestGame& game) {
    std::vector<platform::Color> out;
    auto* gm = Scripts::Manager::GameManager::instance;
    for (int row = 0; row < 3; ++row)
        for (auto* tile : gm->words[row]) {
            const float fill = tile->filledBackground->element().localScale.y;
            if (fill < 1) out.push_back(tile->background->color);
            if (tile->borders->element().activeSelf()) out.push_back(tile->borders->color);
            if (fill > 0) out.push_back(tile->filledBackground->color);
            if (!tile->charText->text.empty()) out.push_back(tile->charText->color);
        }
    (void)game;
    return out;
}

std::vector<platform::Color> PlayInTheme(int theme, int switchTo) {
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetInt("ActiveThemeIndex", theme);
    TestGame::Options options;
    options.store = store;
    TestGame game(options);
    game.UseWords("CRANE,APPLE,SLATE");
    game.Start(u"APPLE");
    game.Guess(u"CRANE");
    game.Advance(2);
    auto& revealed = Scripts::Manager::GameManager::instance->revealedColumns;
    revealed = {0, 4};
    Scripts::Manager::GameManager::instance->OnClickForClear();
    game.Run("type AS");
    game.Advance(1);
    if (switchTo >= 0) ThemeManager::instance->SetTheme(switchTo);
    game.Advance(0.05f);
    return GridColours(game);
}
}  // namespace

// A switch mid-level gives every tile (scored, typed, revealed, empty) the
// look it has when the level is played in that theme from the start.
TEST(Themes, ASwitchMidLevelLooksLikePlayingInThatTheme) {
    for (auto [from, to] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const auto expected = PlayInTheme(to, -1);
        const auto switched = PlayInTheme(from, to);
        ASSERT_EQ(switched.size(), expected.size()) << from << " to " << to;
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(switched[i], expected[i]) << from << " to " << to << " #" << i;
    }
}

TEST(Themes, ControllersApplyOnlyTheListsTheyHave) {
    TestGame game;
    auto& e = game.scene().root().AddChild("probe");
    auto& image = e.AddComponent<platform::Image>(platform::Color::Black());
    auto& ctl = e.AddComponent<Scripts::Theme::ThemeImageController>();
    ctl.sprites = {platform::Sprite::Circle("dark"), platform::Sprite::Circle("light")};
    ctl.UpdateColor();
    EXPECT_EQ(image.color, platform::Color::Black());  // no colours: colour untouched
    EXPECT_EQ(image.sprite->name, "light");

    auto& t = game.scene().root().AddChild("text");
    auto& text = t.AddComponent<platform::Text>("x");
    text.richText = false;  // a plain text component
    auto& tc = t.AddComponent<Scripts::Theme::ThemeTextController>(
        std::vector<platform::Color>{platform::Color::Black(), platform::Color::White()});
    tc.UpdateColor();
    EXPECT_TRUE(tc._isDefaultTextUse);
    EXPECT_EQ(text.color, platform::Color::White());
}
