// Large rounded shapes are drawn as flat pieces and four corners; every
// pixel must still show the shape's exact coverage.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/ui/Sprite.h"

namespace platform::test {
namespace {

class ShapePiecesTest : public RenderFixture {};

TEST_F(ShapePiecesTest, LargeFilledAndOutlinedShapesKeepTheirExactCoverage) {
    struct Case {
        Sprite sprite;
        float radius, thickness;  // in pixels at 540 x 960 (half the layout units)
    };
    for (const Case& c : {Case{Sprite::Rounded("fill", 60), 30, 0}, Case{Sprite::Outline("band", 50, 7), 25, 3.5f},
                          Case{Sprite::Outline("thin", 20, 1.2f), 10, 0.6f}}) {
        SCOPED_TRACE(c.sprite.name);
        // 800 x 600 units: pixels 70..470 x 330..630.
        auto& e = Box({540, 960}, {800, 600});
        e.AddComponent<Image>(kRed, c.sprite);
        Draw();
        ShapeRasterizer::ShapeSpec shape;
        shape.kind = Sprite::Shape::RoundedRect;
        shape.width = 400;
        shape.height = 300;
        shape.radius = c.radius;
        shape.thickness = c.thickness;
        int worst = 0;
        for (int y = 325; y < 635; ++y)
            for (int x = 65; x < 475; ++x) {
                float cov = ShapeRasterizer::Coverage(shape, x - 70 + 0.5f, y - 330 + 0.5f);
                if (x < 70 || x >= 470 || y < 330 || y >= 630) cov = 0;
                Color got = renderer.ReadPixel(x, y);
                worst = std::max(worst, static_cast<int>(std::lround(std::fabs(got.g - (1 - cov)) * 255)));
                ASSERT_NEAR(got.r, 1, 1.5 / 255) << x << "," << y;
            }
        EXPECT_LE(worst, 2);
        e.SetActive(false);
    }
}

}  // namespace
}  // namespace platform::test
