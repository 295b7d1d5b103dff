#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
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
