#include <gtest/gtest.h>

#include <cmath>

#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "TestGame.h"

using Scripts::Controller::TutorialThis;
using Scripts::Manager::TutorialManager;
using testing_support::TestGame;

namespace {
float Distance(platform::Vector3 a, platform::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

class TutorialSpotlight : public ::testing::Test {
protected:
    void SetUp() override {
        game.Run("start CRANE\nadvance 1");
        // A booster-like button low on the game page.
        auto& e = game.game().gamePage.root->AddChild("BulbButton");
        e.SetAnchor({0.5f, 0}).SetSize({150, 150}).SetPosition({300, 650});
        e.AddComponent<platform::Image>(platform::Color(1, 0.8f, 0.2f), platform::Sprite::Circle("bulb"));
        original = &e.AddComponent<platform::Button>();
        original->AddListener([this] { ++originalPresses; });
        spotlight = TutorialManager::instance->spotlight;
        ASSERT_NE(spotlight, nullptr);
    }
    platform::Element* Copy() { return game.scene().root().Find("UI/TutorialPanel/Temp"); }

    TestGame game;
    platform::Button* original = nullptr;
    TutorialThis* spotlight = nullptr;
    int originalPresses = 0;
    int actions = 0;
};

TEST_F(TutorialSpotlight, CopyPulsesOverTheButtonAndThePointerReachesIt) {
    auto& button = original->element();
    TutorialManager::instance->TutorialThis(button, "Reveal a letter", [this] { ++actions; });
    game.Advance(0.02f);
    ASSERT_TRUE(spotlight->isOpen());
    EXPECT_EQ(spotlight->tutorialText->text, "Reveal a letter");
    auto* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(Distance(copy->position(), button.position()), 0.5f);
    EXPECT_EQ(copy->size().x, button.size().x);

    // The copy pulses from the button's size on screen (smaller while the banner takes its strip).
    auto width = [](const platform::Element& e) { return e.GetWorldCorners()[2].x - e.GetWorldCorners()[0].x; };
    game.Advance(0.48f);  // half a pulse: at its largest
    EXPECT_NEAR(width(*copy) / width(button), TutorialThis::kPulseScale, 0.01f);
    game.Advance(0.5f);  // back
    EXPECT_NEAR(width(*copy) / width(button), 1.0f, 0.01f);
    game.Advance(0.5f);  // 1.5 s: waited 0.75, moved 0.75
    EXPECT_LT(Distance(spotlight->pointer->position(), copy->position()), 2.0f);
    game.Advance(3.0f);  // the loop keeps going: back at the start point and moving again
    EXPECT_TRUE(spotlight->_sequencePointer.IsActive());

    // A press on the veil beside the button does nothing.
    game.Run("tap UI/TutorialPanel/TextBackground");
    EXPECT_TRUE(spotlight->isOpen());
    EXPECT_EQ(actions, 0);

    game.Run("tap UI/TutorialPanel/Temp\nadvance 0.1");
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(originalPresses, 0);
    EXPECT_FALSE(spotlight->isOpen());
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(spotlight->pointer->anchoredPosition, TutorialThis::kPointerRest);
    EXPECT_FALSE(spotlight->_sequencePointer.IsActive());
    // The button itself works again.
    game.Run("tap UI/Pages/GamePlay/BulbButton");
    EXPECT_EQ(originalPresses, 1);
}

TEST_F(TutorialSpotlight, ServesOneButtonAtATimeAndWorksWithoutAnAction) {
    TutorialManager::instance->TutorialThis(original->element(), "first", [this] { ++actions; });
    game.Advance(0.1f);
    TutorialManager::instance->TutorialThis(original->element(), "second");
    game.Advance(0.1f);
    int copies = 0;
    for (auto& child : spotlight->tutorialPanel->children()) copies += child->name() == TutorialThis::kCopyName;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(spotlight->tutorialText->text, "second");
    game.Run("tap UI/TutorialPanel/Temp\nadvance 0.1");
    EXPECT_FALSE(spotlight->isOpen());
    EXPECT_EQ(actions, 0);  // the first action went with its copy
}
