// The splash: the first start's language and how long it stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Element.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "ui/LocalizationManager.h"
#include "shell/splash/SplashBuilder.h"
#include "shell/splash/SplashScript.h"
#include "TestGame.h"

using Scripts::Builder::SplashBuilder;
using Scripts::Manager::LocalizationManager;
using testing_support::TestGame;

// A stored language wins over the device's. Without one, "pt-BR" is cut to its language "pt", and
// "nl", which the game does not offer, falls back to "en".
TEST(Splash, FirstStartTakesTheDeviceLanguageAndKeepsAStoredOne) {
    struct Case {
        const char* stored;  // empty: a fresh install
        const char* device;
        const char* expected;
    } cases[] = {{"", "fr", "fr"}, {"", "pt-BR", "pt"}, {"", "nl", "en"}, {"de", "fr", "de"}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.device);
        TestGame::Options options;
        options.language = c.stored;
        TestGame game(options);
        std::string device = c.device;
        SplashBuilder::Build(*game.game().ui.canvas, [device] { return device; });
        // Read before any frame runs: the choice is stored during Build.
        EXPECT_EQ(game.store().GetString("language"), c.expected);
        // Longer than the splash can stay, which is about 3.1 s.
        game.Advance(3.5f);
        // The running game follows, and the splash is gone.
        EXPECT_EQ(LocalizationManager::instance->language, c.expected);
        EXPECT_EQ(game.scene().root().Find("UI/Splash"), nullptr);
    }
}

// The limits come from a 0.1 s pause plus 1 s at least and 3 s at most. Between 1.1 and 3.1 s the
// end of the video decides. Each upper limit leaves 0.06 s for the frames.
TEST(Splash, StaysAtLeastOneSecondAndAtMostThreeAfterItsPause) {
    struct Case {
        const char* name;
        double videoEnds;  // seconds after the build; <0: no video; huge: never ends
        double shortest, longest;
    } cases[] = {
        {"no video", -1, 1.1, 1.16},
        {"short video", 0.5, 1.1, 1.16},
        {"video of 2 s", 2.0, 2.0, 2.06},
        {"endless video", 1e9, 3.1, 3.16},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        auto& scene = game.scene();
        const double built = scene.time().realtimeSinceStartup();
        auto& splash = SplashBuilder::Build(*game.game().ui.canvas);
        if (c.videoEnds >= 0) {
            const double ends = built + c.videoEnds;
            auto* time = &scene.time();
            // The callback is polled after this block has ended, so it holds copies of the pointer
            // and the end time, not references.
            splash.VideoPlayer = [time, ends] { return time->realtimeSinceStartup() < ends; };
        }
        // Stays -1 if the splash is still there after 400 frames, which then fails the lower
        // limit.
        double gone = -1;
        for (int i = 0; i < 400 && gone < 0; ++i) {
            scene.Frame();
            if (!scene.root().Find("UI/Splash")) gone = scene.time().realtimeSinceStartup() - built;
        }
        EXPECT_GE(gone, c.shortest);
        EXPECT_LE(gone, c.longest);
    }
}
