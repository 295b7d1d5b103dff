#include "PelmoScene.h"

#include "platform/tween/Ease.h"

namespace pelmo_test {
namespace {

using PelmoUI::PelmoUIManager;
using PelmoUI::UIType;

class ScreenEffects : public PelmoScene {};

// What a screen looks like at a moment of its animation.
struct Look {
    float alpha, scale, x;
};
struct EffectCase {
    const char* name;
    Effect effect;
    Look opening;  // right after Open
    Look halfOpen;
    Look open;
    Look halfClosed;
    Look closedBeforeHide;  // values once closing ended (screen hidden)
};

// Linear curves for the scale and slide so the half-way values are exact;
// the alpha fades use the tween engine's default curve (out-quad: 0.75 at half time).
constexpr float kWidth = PelmoScene::kWidth;
const EffectCase kCases[] = {
    {"Alpha", Effect::Alpha, {0, 1, 0}, {0.75f, 1, 0}, {1, 1, 0}, {0.25f, 1, 0}, {0, 1, 0}},
    {"Popup", Effect::Popup, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {1, 0.5f, 0}, {0, 0, 0}},
    {"Horizontal", Effect::Horizontal, {1, 1, 2 * kWidth}, {1, 1, kWidth}, {1, 1, 0}, {1, 1, 0.65f * kWidth},
     {0, 1, 1.3f * kWidth}},
};

void ExpectLook(const PelmoUI::UIChildBase& s, Look want, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(s.canvasGroup->alpha, want.alpha, 0.02f);
    EXPECT_NEAR(s.element().localScale.x, want.scale, 0.02f);
    EXPECT_NEAR(s.element().localPosition().x, want.x, 2.0f);
}

TEST_F(ScreenEffects, EachEffectOpensAndClosesOnRealTimeEvenWhenGameTimeStands) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh scene per case
        SetUp();
        AddPage("Main");
        auto& popup = AddPopup("Probe", c.effect, 0.5f);
        popup.animationType = platform::Ease::Linear;
        Begin();
        ASSERT_FALSE(Shown(popup));
        scene->time().SetTimeScale(0);  // the game is paused: screens still animate

        int opened = 0;
        PelmoUIManager::Open("Probe", UIType::Popup, [&] { ++opened; });
        EXPECT_TRUE(Shown(popup));
        ExpectLook(popup, c.opening, "opening");
        scene->Advance(0.25f);
        ExpectLook(popup, c.halfOpen, "half open");
        EXPECT_EQ(opened, 0);
        scene->Advance(0.25f);
        ExpectLook(popup, c.open, "open");
        EXPECT_EQ(opened, 1);

        int closed = 0;
        popup.Close([&] { ++closed; });
        scene->Advance(0.25f);
        ExpectLook(popup, c.halfClosed, "half closed");
        EXPECT_TRUE(Shown(popup));
        scene->Advance(0.25f);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Shown(popup));
        ExpectLook(popup, c.closedBeforeHide, "closed");
        scene->Advance(1);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(ScreenEffects, TheConfiguredCurveShapesScaleAndSlide) {
    auto& page = AddPage("Main");
    auto& slide = AddPage("Slide", Effect::Horizontal, 1.0f);
    slide.animationType = platform::Ease::OutCubic;
    Begin();
    (void)page;
    PelmoUIManager::Open("Slide", UIType::Page);
    scene->Advance(0.5f);
    // out-cubic at half time: 1 - 0.5^3 = 0.875 of the way from 2 widths to 0.
    EXPECT_NEAR(X(slide), 2 * kWidth * 0.125f, 20);
}

TEST_F(ScreenEffects, ANewOpenOrCloseCutsTheRunningOneWithoutItsEndStep) {
    AddPage("Main");
    auto& popup = AddPopup("Probe", Effect::Alpha, 0.5f);
    Begin();
    int opened = 0, closed = 0;
    popup.Open([&] { ++opened; });
    scene->Advance(0.2f);
    popup.Close([&] { ++closed; });
    scene->Advance(0.2f);
    popup.Open([&] { ++opened; });  // reopened before the closing ended: stays shown
    scene->Advance(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Shown(popup));
    EXPECT_FLOAT_EQ(Alpha(popup), 1);
}

TEST_F(ScreenEffects, ACloseCallbackThatReopensTheScreenKeepsItShown) {
    AddPage("Main");
    auto& popup = AddPopup("Probe", Effect::Alpha, 0.3f);
    Begin();
    popup.Open();
    scene->Advance(0.5f);
    popup.UIChildBase::Close([&] { popup.UIChildBase::Open(); });
    scene->Advance(1);
    EXPECT_TRUE(Shown(popup));
    EXPECT_FLOAT_EQ(Alpha(popup), 1);
}

TEST_F(ScreenEffects, PageOpenCallbackRunsBeforeOpenCallbackHandlersOnceAtTheEnd) {
    AddPage("Main");
    auto& page = AddPage("Next", Effect::Popup, 0.5f);
    std::vector<std::string> order;
    page.openCallback.push_back([&] { order.push_back("handler"); });
    Begin();
    PelmoUIManager::Open("Next", UIType::Page, [&] { order.push_back("callback"); });
    scene->Advance(0.4f);
    EXPECT_TRUE(order.empty());
    scene->Advance(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "handler"}));
    scene->Advance(1);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(ScreenEffects, InitReadsTheDeviceWidthAndResetsOpacity) {
    auto& page = AddPage("Main");
    page.element().AddComponent<platform::CanvasGroup>(0.3f);
    page.Init();
    EXPECT_FLOAT_EQ(page.width, kWidth);
    EXPECT_FLOAT_EQ(Alpha(page), 1);
    EXPECT_EQ(page.rectTransform, &page.element());
}

}  // namespace
}  // namespace pelmo_test
