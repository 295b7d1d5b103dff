/*
 * Builds meshes with ShapeMesher, cuts them with MeshClipper and checks what remains by area,
 * vertex position and the values carried on the vertices. The clipper changes the mesh in place,
 * so the area of the whole shape has to be taken before the fill. The last test leaves meshes
 * aside and samples ShapeRasterizer's coverage at chosen points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshClipper.h"
#include "platform/render/ShapeMesher.h"
#include "platform/render/ShapeRasterizer.h"

namespace platform {
namespace {

Mesh Square() {
    Mesh m;
    ShapeMesher::Shape s;
    s.rect = {0, 0, 100, 100};
    ShapeMesher::Build(s, {}, m);
    return m;
}

TEST(MeshClipperTest, LinearFillsKeepTheirShareOfTheArea) {
    struct Case {
        bool horizontal;
        int origin;
        float amount;
    } cases[] = {{true, 0, 0.3f}, {true, 1, 0.3f}, {false, 0, 0.75f}, {false, 1, 0.5f}, {true, 0, 0}, {true, 0, 1}};
    for (auto& c : cases) {
        Mesh m = Square();
        // Origin 0 keeps the low end of the axis and 1 the high end: 0.3 of the width leaves x up
        // to 30, or x from 70.
        MeshClipper::FillLinear(m, {0, 0, 100, 100}, c.horizontal, c.origin, c.amount);
        EXPECT_NEAR(m.Area(), 10000 * c.amount, 1) << c.horizontal << c.origin << c.amount;
        for (auto& v : m.vertices) {
            float along = c.horizontal ? v.p.x : v.p.y;
            if (c.origin == 0) {
                EXPECT_LE(along, 100 * c.amount + 1e-3f);
            } else {
                EXPECT_GE(along, 100 - 100 * c.amount - 1e-3f);
            }
        }
    }
}

TEST(MeshClipperTest, RadialFillsOfACircleKeepTheirAngle) {
    for (float amount : {0.1f, 0.25f, 0.5f, 0.7f, 0.99f}) {
        for (bool clockwise : {true, false}) {
            Mesh m;
            ShapeMesher::Shape s;
            s.kind = Sprite::Shape::Circle;
            s.rect = {-100, -100, 200, 200};
            s.pixel = {1, 1};
            ShapeMesher::Build(s, {}, m);
            // The share is taken against the mesh's own area, as the mesh only approximates a true
            // circle.
            float full = m.Area();
            MeshClipper::FillRadial360(m, s.rect, 0, amount, clockwise);
            EXPECT_NEAR(m.Area() / full, amount, 0.002f) << amount;
            // From the bottom, clockwise goes left first.
            float sx = 0;
            for (auto& v : m.vertices) sx += v.p.x;
            // The rect is centred on x = 0, so a slice under half a turn lies on one side and the
            // sign of the sum tells which; beyond half a turn it reaches both sides.
            if (amount < 0.5f) {
                EXPECT_EQ(sx < 0, clockwise) << amount;
            }
        }
    }
}

TEST(MeshClipperTest, ClippingInterpolatesColourAndTextureCoordinates) {
    Mesh m;
    ShapeMesher::Shape s;
    s.rect = {0, 0, 100, 100};
    ShapeMesher::Paint p;
    p.gradient = Image::Gradient{Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, false};
    ShapeMesher::Build(s, p, m);
    // The cut at x = 50 makes new vertices, which must carry 0.5 in colour and u; copying an end
    // vertex would leave 0 or 1 there.
    MeshClipper::FillLinear(m, s.rect, true, 0, 0.5f);
    for (auto& v : m.vertices) {
        EXPECT_NEAR(v.c.r, v.p.x / 100, 1e-4f);
        EXPECT_NEAR(v.uv.x, v.p.x / 100, 1e-4f);
    }
}

TEST(ShapeRasterizerTest, CoverageIsExactInsideOutsideAndHalfOnTheEdge) {
    ShapeRasterizer::ShapeSpec s;
    s.kind = Sprite::Shape::RoundedRect;
    s.width = s.height = 100;
    s.radius = 20;
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 50, 50), 1);
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 1, 1), 0);         // cut corner
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 0.5f, 50), 1);     // straight side
    EXPECT_NEAR(ShapeRasterizer::Coverage(s, 0, 50), 0.5f, 1e-4f);  // on the edge
    float d = 20 - 20 / std::sqrt(2.0f);                            // the arc on the diagonal
    // d is about 5.86, so the point is 14.14 from the corner's centre (20, 20) on each axis and 20
    // away in all, exactly the radius.
    EXPECT_NEAR(ShapeRasterizer::Coverage(s, d, d), 0.5f, 0.01f);
    s.thickness = 10;
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 50, 50), 0);  // outline: hollow
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 5, 50), 1);
    s.kind = Sprite::Shape::Ring;
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 50, 50), 0);
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 50, 5), 1);
    EXPECT_FLOAT_EQ(ShapeRasterizer::Coverage(s, 5, 5), 0);
}

}  // namespace
}  // namespace platform
