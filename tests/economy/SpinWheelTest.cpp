#include <gtest/gtest.h>

#include <algorithm>

#include "TestGame.h"
#include "economy/AdsManager.h"
#include "economy/CoinGiftSlice.h"
#include "economy/Light.h"
#include "economy/NoAdsGiftSlice.h"
#include "economy/NoAdsManager.h"
#include "economy/ShopManager.h"
#include "economy/SpinWheelCreator.h"
#include "economy/SpinWheelManager.h"
#include "economy/SpinWheelMechanics.h"
#include "economy/TurnPieceLights.h"
#include "economy/WallClock.h"
#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Scripts::Controller::SliceGift;
using Scripts::Controller::SpinWheelMechanics;
using Scripts::Manager::ShopManager;
using Scripts::Util::WallClock;
using testing_support::TestGame;

// The wheel page open, with a hand-set wall clock and hand-driven ads.
struct Wheel {
    WallClock::TimePoint now = std::chrono::system_clock::from_time_t(1767268800);  // midday of a fixed day
    TestGame game;
    platform::FakeAdNetwork& net = *game.services().ads;
    SpinWheelMechanics& wheel = *game.scene().FindFirst<SpinWheelMechanics>();

    Wheel() {
        WallClock::Set([this] { return now; });
        Scripts::Manager::SpinWheelManager::instance->OpenSpinWheel("Main");
        game.Advance(1);
    }
    ~Wheel() { WallClock::Set({}); }

    int IndexOf(int initialAmount, bool coins) const {
        for (size_t i = 0; i < wheel.slices.size(); ++i) {
            auto* s = wheel.slices[i];
            const bool isCoin = dynamic_cast<Scripts::Controller::CoinGiftSlice*>(s) != nullptr;
            if (s->initialAmount == initialAmount && isCoin == coins) return static_cast<int>(i);
        }
        return -1;
    }
    // Turns the wheel so that a spin stops on `slice` within a frame or two.
    void Aim(int slice) {
        wheel.rectTransform->localEulerAngles.z = (slice + 0.5f) * 45.0f - 4;
        wheel.spinRotateSlowPower = 60 * 300;
    }
    // One spin onto `slice`, through a watched video when it needs one.
    void SpinOnto(int slice) {
        Aim(slice);
        const bool paid = wheel.NextSpinNeedsVideo();
        if (paid) net.FinishRewardedLoad();
        game.Run("tap UI/Pages/SpinWheel/SpinButton");
        if (paid) net.WatchRewardedToEnd();
        game.Advance(0.1f);
        ASSERT_FALSE(wheel.spin);
    }
    std::vector<std::string> Events() { return game.services().analytics->Names(); }
    bool Sent(const std::string& name) {
        auto e = Events();
        return std::find(e.begin(), e.end(), name) != e.end();
    }
};

TEST(SpinWheelTest, TheFirstSpinOfTheDayIsFreeAndTheNextNeedsAWatchedVideo) {
    Wheel w;
    auto* videoMark = w.game.scene().root().Find("UI/Pages/SpinWheel/SpinButton/VideoIcon");
    ASSERT_NE(videoMark, nullptr);
    auto& label = w.wheel.spinButtonLabel->element();
    auto& button = *label.parent();
    // Screen x of an element's middle (every element here turns about its middle).
    auto centreX = [](platform::Element& e) { return e.position().x; };
    EXPECT_FALSE(videoMark->activeSelf());
    // "Free spin!" in the button's middle; the video spin's label beside its mark.
    EXPECT_NEAR(centreX(label), centreX(button), 0.5f);
    w.SpinOnto(0);
    EXPECT_EQ(w.wheel.SpinCount(), 1);
    EXPECT_TRUE(videoMark->activeSelf());
    EXPECT_GT(centreX(label), centreX(button) + 20);
    EXPECT_GT(centreX(label) - label.rect().width / 2, centreX(*videoMark) + videoMark->rect().width / 2 - 1);
    EXPECT_EQ(w.game.store().GetInt(SpinWheelMechanics::SpinCountKey(), -1), 1);

    // No video ready: the tap does nothing.
    w.game.Run("tap UI/Pages/SpinWheel/SpinButton\nadvance 0.1");
    EXPECT_FALSE(w.wheel.spin);
    EXPECT_EQ(w.net.rewarded.shows, 0);
    // A video closed early gives no spin.
    w.net.FinishRewardedLoad();
    w.game.Run("tap UI/Pages/SpinWheel/SpinButton");
    w.net.DismissRewarded();
    w.game.Advance(0.5f);
    EXPECT_FALSE(w.wheel.spin);
    EXPECT_EQ(w.wheel.SpinCount(), 1);
    // Watched to the end: it turns.
    w.net.FinishRewardedLoad();
    w.game.Run("tap UI/Pages/SpinWheel/SpinButton");
    w.net.WatchRewardedToEnd();
    w.game.Advance(0.02f);
    EXPECT_TRUE(w.wheel.spin);
}

TEST(SpinWheelTest, AWinningCoinSliceTriplesAndSendsTheEventOfItsMultiple) {
    Wheel w;
    const int twenty = w.IndexOf(20, true);
    ASSERT_GE(twenty, 0);
    const struct {
        int coins;
        const char* event;
    } wins[] = {{20, "c_spin_coin20_win"}, {60, "c_spin_2coin60_win"}, {180, "c_spin_3coin180_win"}, {540, nullptr}};
    for (const auto& win : wins) {
        const int before = ShopManager::instance->Credit;
        const size_t events = w.Events().size();
        w.SpinOnto(twenty);
        // Stored and flushed at once, before the coins have flown.
        EXPECT_EQ(ShopManager::instance->Credit, before + win.coins);
        EXPECT_EQ(w.game.store().GetInt(ShopManager::kCreditKey, -1), before + win.coins);
        if (win.event) EXPECT_TRUE(w.Sent(win.event)) << win.coins;
        else {
            auto names = w.Events();
            for (size_t i = events; i < names.size(); ++i) EXPECT_EQ(names[i].rfind("c_spin_", 0), std::string::npos) << names[i];
        }
        w.game.Advance(1.5f);  // the gift grows 0.1 s after the win, the label follows 1 s later
        EXPECT_EQ(w.wheel.slices[static_cast<size_t>(twenty)]->amount, win.coins * 3);
    }
}

// Leaving the wheel ends the day's offer (its mark goes) but keeps the gifts
// tripled in this cycle when the visit made a spin: coming back within the
// cycle finds them as they were built up.
TEST(SpinWheelTest, LeavingAndComingBackWithinTheCycleKeepsTheTripledGifts) {
    const struct {
        const char* name;
        int spinsOnFirstVisit;
        int twentyAfter;  // the 20-coin slice's gift on the next visit
    } cases[] = {{"left without a spin", 0, 20}, {"one spin onto it", 1, 60}, {"two spins onto it", 2, 180}};
    for (const auto& c : cases) {
        Wheel w;
        const int twenty = w.IndexOf(20, true);
        auto* mark = w.game.scene().root().Find("UI/Pages/Main/SpinWheelButton/OfferMark");
        ASSERT_NE(mark, nullptr);
        w.game.Run("tap UI/Pages/SpinWheel/Header/BackButton\nadvance 2.5");  // the day's offer comes up on the main page
        ASSERT_TRUE(mark->activeSelf()) << c.name;
        w.game.Run("tap UI/Pages/Main/SpinWheelButton\nadvance 1");
        for (int i = 0; i < c.spinsOnFirstVisit; ++i) {
            w.SpinOnto(twenty);
            w.game.Advance(1.5f);
        }
        w.game.Run("tap UI/Pages/SpinWheel/Header/BackButton\nadvance 1.5");
        EXPECT_FALSE(mark->activeSelf()) << c.name << ": the offer has been seen";
        w.game.Run("tap UI/Pages/Main/SpinWheelButton\nadvance 1.5");
        auto* slice = w.wheel.slices[static_cast<size_t>(twenty)];
        EXPECT_EQ(slice->amount, c.twentyAfter) << c.name;
        ASSERT_NE(slice->label, nullptr);
        EXPECT_EQ(slice->label->text, std::to_string(c.twentyAfter)) << c.name;
        // A second leave changes nothing either.
        w.game.Run("tap UI/Pages/SpinWheel/Header/BackButton\nadvance 1.5\ntap UI/Pages/Main/SpinWheelButton\nadvance 1.5");
        EXPECT_EQ(slice->amount, c.twentyAfter) << c.name;
    }
}

TEST(SpinWheelTest, TheSixthSpinResetsTheGiftsFourSecondsLaterAndIgnoresTapsMeanwhile) {
    Wheel w;
    const int forty = w.IndexOf(40, true);
    for (int spin = 0; spin < 6; ++spin) {
        w.SpinOnto(forty);
        w.game.Advance(1.5f);
    }
    EXPECT_EQ(w.wheel.SpinCount(), 0);
    EXPECT_TRUE(w.wheel.resetFlag);
    EXPECT_TRUE(w.wheel.NextSpinNeedsVideo() == false);
    EXPECT_EQ(w.wheel.slices[static_cast<size_t>(forty)]->amount, 40 * 729);  // 3^6
    // All lamps off but the first, which blinks.
    auto& lights = *w.wheel.lights;
    w.game.Advance(0.3f);
    for (size_t i = 1; i < lights.lights.size(); ++i) EXPECT_FALSE(lights.lights[i]->lit()) << i;
    EXPECT_TRUE(lights.lights[0]->flash);
    w.game.Run("tap UI/Pages/SpinWheel/SpinButton\nadvance 0.1");
    EXPECT_FALSE(w.wheel.spin);
    w.game.Advance(2.3f);
    EXPECT_FALSE(w.wheel.resetFlag);
    EXPECT_EQ(w.wheel.slices[static_cast<size_t>(forty)]->amount, 40);
    // Spin 7 is the free first spin of the next cycle.
    w.SpinOnto(forty);
    EXPECT_EQ(w.wheel.SpinCount(), 1);
    EXPECT_EQ(w.net.rewarded.shows, 5);
}

TEST(SpinWheelTest, AfterMidnightTheNextSpinIsFreeEvenInTheMiddleOfACycle) {
    Wheel w;
    w.SpinOnto(0);
    w.SpinOnto(1);
    ASSERT_EQ(w.wheel.SpinCount(), 2);
    ASSERT_TRUE(w.wheel.NextSpinNeedsVideo());
    w.now += std::chrono::hours(13);  // the next day
    EXPECT_FALSE(w.wheel.NextSpinNeedsVideo());
    const int shows = w.net.rewarded.shows;
    w.SpinOnto(2);
    EXPECT_EQ(w.net.rewarded.shows, shows);
    EXPECT_EQ(w.wheel.SpinCount(), 1);
    EXPECT_EQ(w.game.store().GetInt(SpinWheelMechanics::SpinCountKey(), -1), 1);
}

TEST(SpinWheelTest, TapsDuringATurnPayOnce) {
    Wheel w;
    w.wheel.spinRotateSlowPower = 75;
    const int before = ShopManager::instance->Credit;
    w.net.FinishRewardedLoad();
    w.game.Run("tap UI/Pages/SpinWheel/SpinButton\nadvance 0.5\ntap UI/Pages/SpinWheel/SpinButton\nadvance 0.5\n"
               "tap UI/Pages/SpinWheel/SpinButton\nadvance 5");
    EXPECT_EQ(w.wheel.SpinCount(), 1);
    EXPECT_EQ(w.net.rewarded.shows, 0);
    auto* won = w.wheel.stoppedSlice();
    ASSERT_NE(won, nullptr);
    if (dynamic_cast<Scripts::Controller::CoinGiftSlice*>(won))
        EXPECT_EQ(ShopManager::instance->Credit, before + won->initialAmount);
    else
        EXPECT_EQ(ShopManager::instance->Credit, before);
}

TEST(SpinWheelTest, TheNoAdsSliceGivesTenThenThirtyThenNinetyMinutesThatAddUp) {
    Wheel w;
    const int noAds = w.IndexOf(10, false);
    ASSERT_TRUE(dynamic_cast<Scripts::Controller::NoAdsGiftSlice*>(w.wheel.slices[static_cast<size_t>(noAds)]));
    const WallClock::TimePoint start = w.now;
    for (int minutes : {10, 30, 90}) {
        w.SpinOnto(noAds);
        w.game.Advance(1.5f);
        (void)minutes;
    }
    EXPECT_EQ(Scripts::Manager::NoAdsManager::instance->_finishTime, start + std::chrono::minutes(130));
    EXPECT_TRUE(w.Sent("c_spin_noadds10_win"));
    EXPECT_TRUE(w.Sent("c_spin_2noadds30_win"));
    EXPECT_TRUE(w.Sent("c_spin_3noadds90_win"));
    EXPECT_EQ(w.game.State()["noAds"]["active"], true);
}

TEST(SpinWheelTest, AfterTheThirdSpinThreeLampsBurnAndTheFourthBlinks) {
    Wheel w;
    for (int i = 0; i < 3; ++i) w.SpinOnto(i);
    auto& lights = *w.wheel.lights;
    w.game.Advance(0.25f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lights.lights[static_cast<size_t>(i)]->lit()) << i;
    for (size_t i = 4; i < lights.lights.size(); ++i) EXPECT_FALSE(lights.lights[i]->lit()) << i;
    EXPECT_TRUE(lights.lights[3]->flash);
    // It blinks: off half a period later, on again after the next half and the lamp's 0.2 s.
    bool sawOff = false, sawOn = false;
    for (int f = 0; f < 120; ++f) {
        w.game.Advance(1.0f / 60);
        (lights.lights[3]->lit() ? sawOn : sawOff) = true;
    }
    EXPECT_TRUE(sawOn && sawOff);
}

TEST(SpinWheelTest, TheLayoutRoundsTheSliceCountDownToEven) {
    TestGame game;
    auto* creator = game.scene().FindFirst<Scripts::Controller::SpinWheelCreator>();
    ASSERT_NE(creator, nullptr);
    creator->numberOfSlice = 7;
    creator->LayOut();
    int slices = 0, borders = 0;
    for (auto& c : creator->slicesParent->children()) {
        if (!c->activeSelf()) continue;
        ++slices;
        EXPECT_NEAR(c->GetComponent<platform::Image>()->fillAmount, 1.0f / 6, 1e-6);
    }
    for (auto& c : creator->bordersParent->children()) borders += c->activeSelf();
    EXPECT_EQ(slices, 6);
    EXPECT_EQ(borders, 6);
}

}  // namespace
