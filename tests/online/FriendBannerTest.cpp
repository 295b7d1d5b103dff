// The two friend-mode banners: each drops in, plays its middle part and
// leaves, ending in its resting layout with the routine finished.
#include <gtest/gtest.h>

#include <algorithm>

#include "online/ChallengeFrinedAnimaton.h"
#include "online/PasstoAFrinedAnimaton.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

using namespace platform;
using Scripts::Controller::ChallengeFrinedAnimaton;
using Scripts::Controller::PasstoAFrinedAnimaton;

namespace {

constexpr float kStep = 1.0f / 60;

void AdvanceFor(Scene& scene, float seconds) {
    for (float t = 0; t < seconds; t += kStep) scene.Advance(kStep);
}

// Lowest panel y reached while the banner plays: its show position.
template <class Banner>
float PlayAndTrackLowestY(Scene& scene, Banner& banner, float seconds) {
    float lowest = banner.Panel->anchoredPosition.y;
    for (float t = 0; t < seconds; t += kStep) {
        scene.Advance(kStep);
        lowest = std::min(lowest, banner.Panel->anchoredPosition.y);
    }
    return lowest;
}

// A banner of kind `Banner` on its own element, with its panel.
template <class Banner>
Banner& AddBanner(Scene& scene, const char* name) {
    Element& root = scene.root().AddChild(name);
    auto& banner = root.AddComponent<Banner>();
    banner.Panel = &root.AddChild("Panel");
    return banner;
}

TEST(FriendBannerTest, ChallengeBannerShowsTheLanguageAndReturnsToRest) {
    Scene scene;
    auto& banner = AddBanner<ChallengeFrinedAnimaton>(scene, "ChallengeBanner");
    banner.swordLeft = &banner.Panel->AddChild("SwordLeft");
    banner.swordRight = &banner.Panel->AddChild("SwordRight");
    banner.MaskLeft = &banner.Panel->AddChild("MaskLeft");
    banner.MaskRight = &banner.Panel->AddChild("MaskRight");
    banner.languageLabelText = &banner.Panel->AddChild("Language").AddComponent<Text>("", 40, Color::White());
    banner.Init();
    EXPECT_EQ(banner.Panel->anchoredPosition.y, ChallengeFrinedAnimaton::PanelHidePositionY);
    EXPECT_EQ(banner.swordLeft->anchoredPosition.x, -ChallengeFrinedAnimaton::swordHidePositionX);
    EXPECT_EQ(banner.MaskLeft->localScale.x, 0.5f);

    banner.Play("zz-unknown");
    EXPECT_TRUE(banner.isPlaying());
    const float lowest = PlayAndTrackLowestY(scene, banner, 2.0f);
    EXPECT_EQ(banner.languageLabelText->text, "zz-unknown");  // an unknown code shows as it is
    EXPECT_NEAR(lowest, ChallengeFrinedAnimaton::PanelShowPositionY, 1.0f);
    AdvanceFor(scene, 4.0f);
    EXPECT_FALSE(banner.isPlaying());
    EXPECT_NEAR(banner.Panel->anchoredPosition.y, 0, 0.01f);
    EXPECT_NEAR(banner.Panel->localScale.x, 1, 0.001f);
    EXPECT_NEAR(banner.swordRight->anchoredPosition.x, ChallengeFrinedAnimaton::swordHidePositionX, 0.01f);
    EXPECT_NEAR(banner.MaskRight->localScale.x, 0, 0.001f);
}

TEST(FriendBannerTest, PassBannerRestartedBeforeItShowsPlaysFromTheStart) {
    Scene scene;
    auto& banner = AddBanner<PasstoAFrinedAnimaton>(scene, "PassBanner");
    banner.Phone = &banner.Panel->AddChild("Phone");
    banner.Mask = &banner.Panel->AddChild("Mask");
    banner.Init();

    banner.Play();
    AdvanceFor(scene, 0.5f);
    banner.Phone->anchoredPosition = {7, 0};
    banner.Play();  // a second start during the wait resets the layout and runs the whole banner
    AdvanceFor(scene, 2 * kStep);
    EXPECT_EQ(banner.Panel->anchoredPosition.y, PasstoAFrinedAnimaton::PanelHidePositionY);
    EXPECT_EQ(banner.Phone->anchoredPosition.x, PasstoAFrinedAnimaton::phoneHidePositionX);
    const float lowest = PlayAndTrackLowestY(scene, banner, 2.0f);
    EXPECT_NEAR(lowest, PasstoAFrinedAnimaton::PanelShowPositionY, 1.0f);
    AdvanceFor(scene, 4.0f);
    EXPECT_FALSE(banner.isPlaying());
    EXPECT_NEAR(banner.Panel->anchoredPosition.y, 0, 0.01f);
    EXPECT_NEAR(banner.Phone->anchoredPosition.x, PasstoAFrinedAnimaton::phoneHidePositionX, 0.01f);
    EXPECT_NEAR(banner.Mask->localScale.x, 0, 0.001f);
}

}  // namespace
