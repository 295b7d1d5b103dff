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

// A wheel's slice, turned a quarter round and cut to a quarter of its
// circle, dissolves only inside the quarter it shows.
TEST_F(DissolveTest, ATurnedSliceDissolvesInsideItsSector) {
    auto& slice = Box({540, 960}, {400, 400});
    auto& image = slice.AddComponent<Image>(kRed, Sprite::Circle("slice"));
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 2;  // from the top, clockwise: the upper right quarter
    image.fillAmount = 0.25f;
    slice.localEulerAngles = {0, 0, 90};  // turned to the upper left
    auto& d = slice.AddComponent<Dissolve>(0.0f, Color{1, 0.7f, 0, 1}, false);
    auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f; };
    auto any = [](Color c) { return c.g < 0.95f || c.b < 0.95f; };  // anything but the white background
    const int quarter = 60 * 60;
    int last = quarter + 1;
    for (float f : {0.0f, 0.3f, 0.6f, 1.0f}) {
        SCOPED_TRACE(f);
        d.factor = f;
        Draw();
        const int shown = Count(205, 415, 265, 475, red);
        EXPECT_LT(shown, last);
        last = shown;
        // Nothing outside the upper left quarter.
        EXPECT_EQ(Count(275, 380, 380, 475, any) + Count(160, 485, 380, 590, any), 0);
        if (f == 0.0f) EXPECT_GT(shown, quarter * 95 / 100);
        if (f == 1.0f) EXPECT_EQ(Count(160, 380, 270, 480, any), 0);
        if (f > 0 && f < 1) EXPECT_GT(Count(160, 380, 270, 480, [](Color c) { return c.g > 0.5f && c.b < 0.2f; }), 0);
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
