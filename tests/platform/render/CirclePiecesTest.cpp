// A turned or radially filled circle is drawn as a flat core and a textured
// edge band; the pixels must still show the circle's anti-aliased coverage,
// with no seam between the two pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/render/CirclePieces.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/ui/Sprite.h"

namespace platform::test {
namespace {

class CirclePiecesTest : public RenderFixture {
protected:
    // A red circle of 800 units (400 pixels) centred on pixel (270, 480), turned by `degrees`.
    Image& TurnedCircle(float degrees) {
        auto& e = Box({540, 960}, {800, 800});
        e.localEulerAngles = {0, 0, degrees};
        return e.AddComponent<Image>(kRed, Sprite::Circle("disc"));
    }
};

TEST_F(CirclePiecesTest, TurnedCircleKeepsItsEdgeAndHasNoSeam) {
    for (float degrees : {17.0f, 45.0f, 71.5f}) {
        SCOPED_TRACE(degrees);
        auto& image = TurnedCircle(degrees);
        Draw();
        ShapeRasterizer::ShapeSpec shape;
        shape.kind = Sprite::Shape::Circle;
        shape.width = shape.height = 400;
        auto coverage = [&](int x, int y) { return ShapeRasterizer::Coverage(shape, x - 70 + 0.5f, y - 280 + 0.5f); };
        for (int y = 275; y < 685; ++y)
            for (int x = 65; x < 475; ++x) {
                // A turned picture is sampled to the nearest texel, and SDL places
                // texture corners on whole texels: the pixel shows the coverage of a
                // point at most two pixels away (as a turned picture drawn whole does).
                float lo = 1, hi = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        float c = coverage(x + dx, y + dy);
                        lo = std::min(lo, c), hi = std::max(hi, c);
                    }
                float shown = 1 - renderer.ReadPixel(x, y).g;  // red over white: green falls with coverage
                ASSERT_GE(shown, lo - 2.0f / 255) << x << "," << y;
                ASSERT_LE(shown, hi + 2.0f / 255) << x << "," << y;
            }
        image.element().SetActive(false);
    }
}

TEST_F(CirclePiecesTest, TurnedSliceFillsItsWedgeOnly) {
    // An eighth of the circle clockwise from the top, turned 30 degrees clockwise:
    // it spans 30..75 degrees clockwise from the top around pixel (270, 480).
    auto& image = TurnedCircle(-30);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.fillClockwise = true;
    image.fillAmount = 0.125f;
    Draw();
    constexpr float kPi = 3.14159265f;
    int inside = 0;
    for (int y = 280; y < 680; ++y)
        for (int x = 70; x < 470; ++x) {
            float dx = x + 0.5f - 270, dy = 480 - (y + 0.5f);
            float r = std::hypot(dx, dy);
            float a = std::atan2(dx, dy) * 180 / kPi;  // clockwise from the top
            // Away from the edges by more than a pixel and a half.
            float side = std::min(a - 30, 75 - a) * kPi / 180 * r;
            bool in = r < 198 && side > 1.5f, out = r > 202 || side < -1.5f;
            Color got = renderer.ReadPixel(x, y);
            if (in) {
                ++inside;
                ASSERT_TRUE(Near(got, kRed, 1.0f / 255)) << x << "," << y << " " << Str(got);
            } else if (out) {
                ASSERT_TRUE(Near(got, Color::White(), 1.0f / 255)) << x << "," << y << " " << Str(got);
            }
        }
    EXPECT_GT(inside, 12000);  // about an eighth of the disc
}

TEST_F(CirclePiecesTest, TurnedCircleFilledInPartShowsItsPartOnly) {
    // The left half of the circle, turned a quarter clockwise: its top half shows.
    auto& image = TurnedCircle(-90);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    Draw();
    EXPECT_TRUE(Near(renderer.ReadPixel(270, 380), kRed)) << Str(renderer.ReadPixel(270, 380));
    EXPECT_TRUE(Near(renderer.ReadPixel(270, 580), Color::White())) << Str(renderer.ReadPixel(270, 580));
}

TEST(CirclePieces, SmallOrOvalCirclesStayOnePicture) {
    struct Case {
        Rect rect;
        Vector2 pixel;
        bool split;
    };
    for (const Case& c : {Case{{0, 0, 100, 100}, {1, 1}, true}, Case{{0, 0, 40, 40}, {1, 1}, false},
                          Case{{0, 0, 100, 100}, {2, 2}, true}, Case{{0, 0, 100, 100}, {3, 3}, false},
                          Case{{0, 0, 100, 90}, {1, 1}, false}, Case{{0, 0, 100, 90}, {1, 0.9f}, true}}) {
        Mesh core, band;
        EXPECT_EQ(CirclePieces::Split(c.rect, c.pixel, Color{1, 0, 0, 1}, core, band), c.split)
            << c.rect.width << "x" << c.rect.height << " at " << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(core.empty(), !c.split);
        EXPECT_EQ(band.empty(), !c.split);
    }
}

}  // namespace
}  // namespace platform::test
