// The game's own screens redrawn in part, frame by frame, against whole
// redraws: the opening over the main page, a popup opening and closing,
// a row revealed on the game page and the win that follows, the spin wheel
// turning to its gift, a page sliding and a popup growing.
#include <gtest/gtest.h>

#include <string>

#include "RedrawCheck.h"
#include "TestGame.h"
#include "shell/AppStart.h"

using testing_support::RedrawCheck;
using testing_support::TestGame;

namespace {

struct Step {
    const char* commands;  // driver commands, then
    int frames;            // frames compared one by one
};

void Play(TestGame& game, RedrawCheck& check, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.commands);
        if (*step.commands) game.Run(step.commands);
        for (int f = 0; f < step.frames; ++f) {
            game.scene().Frame();
            std::string diff = check.Compare();
            ASSERT_EQ(diff, "") << "after " << f << " frames";
        }
    }
}

TEST(PagesRedraw, MainPagePopupAndARevealedRowMatchWholeRedraws) {
    TestGame game;
    game.UseWords("CRANE,STONE,APPLE");
    Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
    RedrawCheck check(game.scene(), 540, 960);
    Play(game, check,
         {
             {"", 90},                                     // the splash, then the welcome page
             {"tap UI/HowToPlayWelcome/BackButton\n", 40},     // which leaves for the main page
             {"back\n", 50},                               // the quit question opens
             {"tap UI/Popups/ExitGame/Panel/NoButton\n", 40},  // and closes
             {"start crane\n", 60},
             {"type stone\nkey ENTER\n", 150},             // the row turns over, tile by tile
             {"type cra\n", 10},
             {"key DELETE\nkey DELETE\nkey DELETE\n", 10},
             {"type crane\nkey ENTER\n", 240},             // the win and its page
         });
    EXPECT_GT(check.partialFrames(), check.frames() / 2);
}

// The wheel turns every frame; its slices are redrawn within the wheel's own
// square, not over the whole page, until it stops and pays its gift.
TEST(PagesRedraw, TheTurningWheelMatchesWholeRedraws) {
    TestGame game;
    game.Advance(1);
    RedrawCheck check(game.scene(), 540, 960);
    Play(game, check,
         {
             {"tap UI/Pages/Main/SpinWheelButton\n", 60},
             {"tap UI/Pages/SpinWheel/SpinButton\n", 240},  // the turn, the stop, the gift's coins and flash
         });
    EXPECT_TRUE(game.State()["spin"]["stopped"].is_object());
    EXPECT_GT(check.partialFrames(), check.frames() / 2);
}

// Pages slide in and out and popups grow from nothing: every picture moves or
// scales each frame, over the page below and its dimmed background.
TEST(PagesRedraw, SlidingPagesAndGrowingPopupsMatchWholeRedraws) {
    TestGame game;
    game.UseWords("CRANE,STONE,APPLE");
    game.Advance(1);
    RedrawCheck check(game.scene(), 540, 960);
    Play(game, check,
         {
             {"start crane\n", 30},
             {"stats open GamePlay\n", 40},                        // the statistics page slides in
             {"back\n", 40},                                       // and out
             {"tap UI/Pages/GamePlay/Header/MenuButton\n", 30},
             {"tap UI/Pages/GamePlay/HamburgerMenu/MenuLanguage\n", 40},  // the language popup grows
             {"back\n", 40},
         });
    EXPECT_EQ(game.State()["page"], "GamePlay");
}

}  // namespace
