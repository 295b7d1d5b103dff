/*
 * Checks the seed from both ends: how the command line reads it, and what it does to a running
 * game. Parsing is tested without a game. The effect is tested by seeding fresh games and
 * comparing the numbers they draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestGame.h"
#include "core/GameManager.h"
#include "platform/Random.h"
#include "platform/tween/TweenManager.h"
#include "shell/GameApp.h"

using Scripts::Shell::GameApp;
using testing_support::TestGame;

// A seed has to fit 32 unsigned bits: 4294967295 is taken and one more is refused.
TEST(SeedOption, TheCommandLineTakesAWholeNumber) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        uint32_t seed;
    } cases[] = {{{"wordveil", "--headless", "--seed", "42"}, true, 42},
                 {{"wordveil", "--seed", "4294967295"}, true, 4294967295u},
                 {{"wordveil", "--seed", "0"}, true, 0},
                 {{"wordveil", "--seed", "-1"}, false, 0},
                 {{"wordveil", "--seed", "12x"}, false, 0},
                 {{"wordveil", "--seed", "4294967296"}, false, 0},
                 {{"wordveil", "--seed"}, false, 0}};
    for (const auto& c : cases) {
        auto o = GameApp::Parse(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(o.error.empty(), c.ok) << c.args.back() << ": " << o.error;
        if (c.ok) {
            // No case uses 7, so a seed left unset cannot pass for a given one, not even for 0.
            EXPECT_EQ(o.seed.value_or(7), c.seed);
        }
    }
    auto none = GameApp::Parse(1, std::vector<const char*>{"wordveil"}.data());
    EXPECT_FALSE(none.seed.has_value());
}

// The same seed gives the same draws: the level's random choices and the shakes.
TEST(SeedOption, ASeedRepeatsEveryRandomChoice) {
    // Seeding comes before Start, so that choices made while the level starts are covered too.
    auto draws = [](uint32_t seed) {
        TestGame game;
        GameApp::SeedRandomSources(game.scene(), seed);
        game.Start(u"CRANE");
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Scripts::Manager::GameManager::instance->GetRevealedTile());
        for (int i = 0; i < 4; ++i) out.push_back(game.scene().tweens().random().Range(0, 1000));
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}
