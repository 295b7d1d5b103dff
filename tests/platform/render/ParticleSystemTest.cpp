/*
 * Runs particle systems mostly by calling Simulate with steps of a sixtieth of a second, so that
 * age, motion and count can be checked without the scene clock. The last test lets the scene start
 * and move the particles instead, and then looks at the pixels.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/ui/ParticleSystem.h"

namespace platform::test {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    ParticleSystem& Make(uint32_t seed) {
        auto& e = Box({540, 400}, {10, 10});
        auto& ps = e.AddComponent<ParticleSystem>();
        ps.seed = seed;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ASeedGivesTheSameFlightEveryTime) {
    auto& a = Make(7);
    auto& b = Make(7);
    auto& c = Make(8);
    for (auto* ps : {&a, &b, &c}) {
        ps->Play();
        for (int i = 0; i < 30; ++i) ps->Simulate(1 / 60.0f);
    }
    // After half a second the whole burst must still be alive, which lets the loop below pair
    // particles by index.
    ASSERT_EQ(a.particles().size(), static_cast<size_t>(a.burstCount));
    bool differs = false;
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
        if (!(a.particles()[i].position == c.particles()[i].position)) differs = true;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, ConfettiRisesFallsAndIsGoneAfterItsLifetime) {
    auto& ps = Make(3);
    ps.lifetime = {1.0f, 1.5f};
    ps.Play();
    EXPECT_TRUE(ps.isAlive());
    for (int i = 0; i < 12; ++i) ps.Simulate(1 / 60.0f);
    float risen = 0;
    for (auto& p : ps.particles()) risen += p.position.y;
    EXPECT_GT(risen / ps.particles().size(), 50);  // thrown upwards
    for (auto& p : ps.particles()) EXPECT_LT(p.velocity.y, p.velocity.Length() + 1);
    // Brings the age to 62/60, about 1.03 seconds: past the shortest lifetime but well short of
    // the longest, so there are still falling particles to sum.
    for (int i = 0; i < 50; ++i) ps.Simulate(1 / 60.0f);
    float vy = 0;
    for (auto& p : ps.particles()) vy += p.velocity.y;
    EXPECT_LT(vy, 0);  // gravity won
    // The age is now about 2.03 seconds, beyond the longest lifetime of 1.5.
    ps.Simulate(1.0f);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationAndHidingClears) {
    auto& ps = Make(5);
    ps.burstCount = 0;
    ps.rate = 100;
    ps.duration = 0.5f;
    // Five seconds outlast the one second simulated, so no particle dies and the count equals what
    // was emitted: 100 a second for 0.5 seconds gives 50, with 2 allowed for step rounding.
    ps.lifetime = {5, 5};
    ps.Play();
    for (int i = 0; i < 60; ++i) ps.Simulate(1 / 60.0f);
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 50, 2);
    EXPECT_FALSE(ps.isEmitting());
    ps.element().SetActive(false);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAndFollowTheSceneClock) {
    auto& ps = Make(11);
    ps.playOnStart = true;
    ps.lifetime = {3, 3};
    scene.Advance(0.3f);  // Start plays, Update moves them
    EXPECT_FALSE(ps.particles().empty());
    Draw();
    // The white background has equal channels and drops out; a pixel counts only where red and
    // green, or green and blue, differ by more than 0.15.
    int coloured = Count(0, 0, 540, 960, [](Color c) { return std::fabs(c.r - c.g) > 0.15f || std::fabs(c.g - c.b) > 0.15f; });
    EXPECT_GT(coloured, 200);
}

}  // namespace
}  // namespace platform::test
