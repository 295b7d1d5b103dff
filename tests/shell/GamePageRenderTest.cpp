#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Tile.h"
#include "platform/Element.h"
#include "platform/render/Renderer.h"
#include "ui/ThemeManager.h"
#include "TestGame.h"

using testing_support::TestGame;

namespace {
constexpr int kWidth = 540, kHeight = 960;

// The pixel at the centre of an element, on a 540 x 960 offscreen frame.
platform::Color PixelAt(const platform::Renderer& renderer, const platform::Element& e) {
    auto c = e.GetWorldCorners();
    float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
    return renderer.ReadPixel(static_cast<int>(x * kWidth / 1080), static_cast<int>((1920 - y) * kHeight / 1920));
}

void ExpectNear(platform::Color got, platform::Color want, const char* what) {
    constexpr float kTolerance = 3.0f / 255;
    EXPECT_NEAR(got.r, want.r, kTolerance) << what;
    EXPECT_NEAR(got.g, want.g, kTolerance) << what;
    EXPECT_NEAR(got.b, want.b, kTolerance) << what;
}
}  // namespace

// Renders the game page after a scored row, in both themes, and checks that
// the tiles and keys show their colours where the player sees them.
TEST(GamePageRender, ScoredRowAndKeysShowTheirColoursInBothThemes) {
    TestGame game;
    game.UseWords("CRANE,APPLE");
    game.Start(u"APPLE");
    game.Guess(u"CRANE");
    game.Advance(3);
    platform::Renderer renderer(game.scene());
    auto* gm = Scripts::Manager::GameManager::instance;
    auto* keyboard = Scripts::Manager::KeyboardManager::instance;
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        Scripts::Theme::ThemeManager::instance->SetTheme(theme);
        game.Advance(0.1f);
        const auto& t = Scripts::Theme::ThemeManager::instance->activeTheme();
        ASSERT_TRUE(renderer.RenderOffscreen(kWidth, kHeight));
        // C absent, A elsewhere, E right; tile letters are drawn on top, so
        // sample a tile's corner area rather than its centre.
        auto sampleTile = [&](int col) {
            auto& e = gm->words[0][col]->element();
            auto c = e.GetWorldCorners();
            float x = c[0].x + (c[2].x - c[0].x) * 0.2f, y = c[0].y + (c[2].y - c[0].y) * 0.2f;
            return renderer.ReadPixel(static_cast<int>(x * kWidth / 1080), static_cast<int>((1920 - y) * kHeight / 1920));
        };
        ExpectNear(sampleTile(0), t.tileNotFoundColor, "absent tile");
        ExpectNear(sampleTile(2), t.tileFoundWrongPositionColor, "present tile");
        ExpectNear(sampleTile(4), t.tileFoundRightPositionColor, "right tile");
        // An untouched row shows the idle background.
        ExpectNear(PixelAt(renderer, gm->words[3][2]->element()), t.tileIdleBackgroundColor, "idle tile");
        // Keys: the face's picture carries the state colour; sample beside the letter.
        auto sampleKey = [&](char16_t c) {
            auto& e = keyboard->GetKeyButton(c)->element();
            auto w = e.GetWorldCorners();
            float x = w[0].x + (w[2].x - w[0].x) * 0.15f, y = w[0].y + (w[2].y - w[0].y) * 0.5f;
            return renderer.ReadPixel(static_cast<int>(x * kWidth / 1080), static_cast<int>((1920 - y) * kHeight / 1920));
        };
        ExpectNear(sampleKey(u'E'), t.keyboardRightPosition.tint, "right key");
        ExpectNear(sampleKey(u'A'), t.keyboardFoundWrongPosition.tint, "present key");
        ExpectNear(sampleKey(u'C'), t.keyboardWrong.tint, "absent key");
        ExpectNear(sampleKey(u'Q'), t.defaultSprite.tint, "untouched key");
    }
}
