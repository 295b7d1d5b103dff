/*
 * Steps a test game's clock and checks the banner's opacity at chosen moments, for timed warnings
 * and for notifications that wait to be closed.
 */
#include <gtest/gtest.h>

#include "core/WarningManager.h"
#include "TestGame.h"

using Scripts::Manager::WarningManager;
using testing_support::TestGame;

TEST(Banner, FadesInStaysAndFadesOut) {
    TestGame game;
    auto* banner = WarningManager::instance;
    banner->Warn("hello", 0.5f);
    EXPECT_EQ(banner->canvasGroup->alpha, 0.0f);
    // The fade in takes up to 0.25 s and the hold 0.5 s, so the banner is still full at 0.75 s and
    // gone by 1.25 s.
    game.Advance(0.25f);
    EXPECT_NEAR(banner->canvasGroup->alpha, 1.0f, 1e-3);
    game.Advance(0.5f);
    EXPECT_NEAR(banner->canvasGroup->alpha, 1.0f, 1e-3);
    game.Advance(0.5f);
    EXPECT_NEAR(banner->canvasGroup->alpha, 0.0f, 1e-3);
}

TEST(Banner, ASecondWarningReplacesTheFirstFromZero) {
    TestGame game;
    auto* banner = WarningManager::instance;
    banner->Warn("first", 0.5f);
    game.Advance(0.4f);
    banner->Warn("second", 0.5f);
    EXPECT_EQ(banner->warningText->text, "second");
    EXPECT_EQ(banner->canvasGroup->alpha, 0.0f);
    // The old fade-out would have begun 0.35 s into the second warning. The tolerance accepts 0.15
    // to 0.85, meaning a banner partway through its own fade.
    game.Advance(1.0f);
    // The first warning's fade-out (due at 0.75 s) did not cut the second short.
    EXPECT_NEAR(banner->canvasGroup->alpha, 0.5f, 0.35f);
}

TEST(Banner, NotificationStaysUntilClosed) {
    TestGame game;
    auto* banner = WarningManager::instance;
    banner->OpenNotification("tip");
    game.Advance(5.0f);
    EXPECT_NEAR(banner->canvasGroup->alpha, 1.0f, 1e-3);
    banner->CloseNotification();
    game.Advance(0.5f);
    EXPECT_NEAR(banner->canvasGroup->alpha, 0.0f, 1e-3);
}
