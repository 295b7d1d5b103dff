// Reduced motion: flips, shakes, pulses, confetti and the wheel's blinking
// lamp give way to short fades, and nothing waits longer than it would with
// the animations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestGame.h"
#include "core/GameManager.h"
#include "core/Tile.h"
#include "core/WinPanel.h"
#include "economy/Light.h"
#include "economy/SpinWheelManager.h"
#include "economy/TurnPieceLights.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/PlayerOptions.h"
#include "ui/ThemeManager.h"

using Scripts::Manager::GameManager;
using Scripts::Manager::PlayerOptions;
using testing_support::TestGame;

namespace {
void SetReduced(bool on) { PlayerOptions::Set(PlayerOptions::Option::ReducedMotion, on); }

// A level on PLANT with reduced motion on or off, row 0 in focus.
void StartLevel(TestGame& game, bool reduced) {
    SetReduced(reduced);
    game.UseWords("CRANE,PLANT");
    game.Start(u"PLANT");
}

// Runs `frames` frames of 1/60 s, calling `look` after each.
void Watch(TestGame& game, int frames, const std::function<void()>& look) {
    for (int i = 0; i < frames; ++i) {
        game.Advance(1.0f / 60);
        look();
    }
}
}  // namespace

// A scored row: the fill never flips (its height stays whole) and reaches its
// colour no later than the flip does.
TEST(ReducedMotion, AScoredRowFadesInsteadOfFlippingAndEndsNoLater) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        TestGame game;
        StartLevel(game, reduced);
        game.Guess(u"CRANE");
        auto* last = GameManager::instance->words[0][4];
        float minHeight = 1;
        int framesToColour = -1, frame = 0;
        const auto target = last->filledBackground->color.WithAlpha(1);
        Watch(game, 120, [&] {
            ++frame;
            minHeight = std::min(minHeight, last->filledBackground->element().localScale.y);
            if (framesToColour < 0 && last->filledBackground->element().localScale.y == 1 &&
                last->filledBackground->color == target)
                framesToColour = frame;
        });
        if (reduced) EXPECT_EQ(minHeight, 1.0f);
        else EXPECT_LT(minHeight, 0.5f);
        ASSERT_GT(framesToColour, 0);
        // Column 4 starts at 0.8 s; the flip takes 0.45 s, the fade at most that.
        EXPECT_LE(framesToColour, static_cast<int>((0.8f + 0.45f) * 60) + 2);
        EXPECT_FALSE(last->borders->element().activeSelf());
    }
}

// Refusals: the row does not move; the border flashes red and comes back.
TEST(ReducedMotion, ARefusedRowFlashesInPlaceOfTheShakeAndThePulse) {
    struct Case {
        const char* what;
        const char16_t* typed;
    } cases[] = {{"not a word: shake", u"ZZZZZ"}, {"too short: pulse", u"CRA"}};
    for (const auto& c : cases) {
        for (bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reduced ? " reduced" : ""));
            TestGame game;
            StartLevel(game, reduced);
            game.Guess(c.typed);
            auto* tile = GameManager::instance->words[0][4];
            const float x0 = tile->element().localPosition().x;
            float moved = 0, grown = 0;
            float redness = 0;  // how far red outweighs green in the border
            Watch(game, 60, [&] {
                moved = std::max(moved, std::abs(tile->element().localPosition().x - x0));
                grown = std::max(grown, tile->element().localScale.x - 1);
                redness = std::max(redness, tile->borders->color.r - tile->borders->color.g);
            });
            if (reduced) {
                EXPECT_EQ(moved, 0.0f);
                EXPECT_LE(grown, 0.0f);
                EXPECT_GT(redness, 0.3f);
                EXPECT_NE(tile->borders->color, Scripts::Theme::ActiveTheme().redColor);  // back again
            } else {
                EXPECT_GT(moved + grown, 0.0f);
            }
        }
    }
}

TEST(ReducedMotion, TheNextRowTakesLettersAtTheSameMoment) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        TestGame game;
        StartLevel(game, reduced);
        game.Guess(u"CRANE");
        auto* first = GameManager::instance->words[1][0];
        int frame = 0, ready = -1;
        Watch(game, 150, [&] {
            ++frame;
            if (ready < 0 && first->status == Scripts::TileStatus::PlayingWithoutLetter) ready = frame;
        });
        EXPECT_NEAR(ready, 90, 2);  // 1.5 s after the guess either way
    }
}

TEST(ReducedMotion, TheWinPageHasNoConfettiAndItsTextsFadeInPlace) {
    TestGame game;
    SetReduced(true);
    game.UseWords("PLANT");
    game.Start(u"PLANT");
    game.Guess(u"PLANT");
    game.Advance(3);
    auto* panel = game.scene().FindFirst<Scripts::Controller::WinPanel>();
    ASSERT_NE(panel, nullptr);
    for (auto* cannon : panel->confetti) EXPECT_FALSE(cannon->isAlive());
    EXPECT_EQ(panel->successText->element().anchoredPosition.y, panel->scoreTextAnimationYPosition);
    EXPECT_EQ(panel->scoreText->element().localScale.x, 1.0f);
    EXPECT_EQ(panel->successText->color.a, 1.0f);
}

TEST(ReducedMotion, TheWheelsNextLampGlowsSteadilyInsteadOfBlinking) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        TestGame game;
        SetReduced(reduced);
        game.Advance(3.5f);
        Scripts::Manager::SpinWheelManager::instance->OpenSpinWheel("Main");
        game.Advance(1);
        auto* row = game.scene().FindFirst<Scripts::Controller::TurnPieceLights>();
        ASSERT_NE(row, nullptr);
        row->TurnOnUpToCurrentLight(2);
        auto* lamp = row->lights[2]->image;
        game.Advance(0.3f);
        float low = 1, high = 0;
        Watch(game, 150, [&] {
            low = std::min(low, lamp->color.a);
            high = std::max(high, lamp->color.a);
        });
        if (reduced) {
            EXPECT_EQ(low, Scripts::Controller::TurnPieceLights::kSteadyLamp.a);
            EXPECT_EQ(high, low);
        } else {
            EXPECT_EQ(low, 0.0f);
            EXPECT_EQ(high, 1.0f);
        }
    }
}

TEST(ReducedMotion, TheSystemsWishCountsLikeTheSwitch) {
    TestGame game;
    EXPECT_FALSE(PlayerOptions::ReducedMotion());
    PlayerOptions::systemReducedMotion = [] { return true; };
    EXPECT_TRUE(PlayerOptions::ReducedMotion());
    EXPECT_EQ(game.State()["settings"]["reducedMotion"], true);
    EXPECT_FALSE(PlayerOptions::Get(PlayerOptions::Option::ReducedMotion));  // the switch itself stays off
    PlayerOptions::systemReducedMotion = nullptr;
}
