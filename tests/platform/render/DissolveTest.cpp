/*
 * Draws a tile and a text label with a Dissolve component and counts pixels by colour to see how
 * much is left at a given factor. The tests change `factor` on a live component and draw again, so
 * each count describes the latest frame. A box of 400 canvas units covers 200 pixels, which fixes
 * the counted areas.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/ui/Dissolve.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

class DissolveTest : public RenderFixture {};

TEST_F(DissolveTest, FactorTakesTheImageAwayThroughANoiseEdge) {
    auto& tile = Box({540, 960}, {400, 400});
    tile.AddComponent<Image>(kRed, Sprite::Rounded("t", 22));
    auto& d = tile.AddComponent<Dissolve>(0.0f, Color{1, 0.7f, 0, 1}, false);
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f; };
    auto edge = [](Color c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.9f && c.b < 0.2f; };
    const int area = 200 * 200;
    // One more than the whole area, so that even a fully shown tile passes the first strict
    // comparison.
    int last = area + 1;
    for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        d.factor = f;
        Draw();
        int shown = Count(170, 380, 370, 580, red);
        int band = Count(170, 380, 370, 580, edge);
        EXPECT_LT(shown, last) << "factor " << f;
        last = shown;
        if (f == 0.0f) {
            // The rounded corners leave some pixels uncovered, so 38000 of the 40000 are enough.
            EXPECT_GT(shown, area * 95 / 100);
            EXPECT_EQ(band, 0);
        } else if (f == 1.0f) {
            EXPECT_EQ(shown + band, 0);
        } else {
            EXPECT_GT(band, 0) << "factor " << f;  // the frontier is coloured
        }
    }
}

TEST_F(DissolveTest, AdditiveEdgeBrightensAndTextFades) {
    auto& tile = Box({540, 960}, {400, 400});
    tile.AddComponent<Image>(Color{0.5f, 0, 0, 1});
    tile.AddComponent<Dissolve>(0.5f, Color{0, 0.5f, 0, 1}, true);
    auto& label = Box({540, 400}, {400, 200});
    label.AddComponent<Text>("TEXT", 120, kBlack);
    auto& fade = label.AddComponent<Dissolve>(1.0f, Color::White(), false);
    Draw();
    // Added on top of the half-dissolved red: some pixels carry both red and green.
    EXPECT_GT(Count(170, 380, 370, 580, [](Color c) { return c.r > 0.2f && c.g > 0.2f && c.b < 0.3f; }), 0);
    // The label spans rows 710 to 810 and is black on white, so a single dark pixel here would
    // mean that text survives factor 1.
    EXPECT_EQ(Count(170, 700, 370, 820, [](Color c) { return c.r < 0.5f; }), 0);
    fade.factor = 0;
    Draw();
    EXPECT_GT(Count(170, 700, 370, 820, [](Color c) { return c.r < 0.5f; }), 0);
}

}  // namespace
}  // namespace platform::test
