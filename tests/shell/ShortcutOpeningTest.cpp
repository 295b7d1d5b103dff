// The driver's shortcuts into a level land on the game page at once: no
// splash, no welcome page, no page change still under way, the main page hidden.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/Element.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/AppStart.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

using testing_support::TestGame;

TEST(ShortcutOpening, EachShortcutShowsTheGamePageInItsFirstFrame) {
    for (const char* command : {"start crane", "resume", "friend pass crane", "friend challenge crane en", "tutorial"}) {
        SCOPED_TRACE(command);
        TestGame game;
        Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
        game.Advance(0.2f);
        game.Run(command);
        auto s = game.State();
        EXPECT_FALSE(s["splash"]);
        EXPECT_FALSE(s["welcome"]);
        EXPECT_EQ(s["page"], "GamePlay");
        auto* page = PelmoUI::PelmoUIManager::GetPage("GamePlay");
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->isAnimating());
        EXPECT_FLOAT_EQ(page->canvasGroup->alpha, 1.0f);
        auto* main = PelmoUI::PelmoUIManager::GetPage("Main");
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->element().activeInHierarchy());
    }
}
