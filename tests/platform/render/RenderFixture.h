#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace platform::test {

// A fresh scene and an offscreen renderer at 540 x 960 (half the canvas:
// canvas point (x, y) lands on pixel (x / 2, (1920 - y) / 2)).
class RenderFixture : public ::testing::Test {
protected:
    Scene scene;
    Renderer renderer{scene};

    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kBlack{0, 0, 0, 1};

    // An element of `size` centred on canvas point `centre`.
    Element& Box(Vector2 centre, Vector2 size, Element* parent = nullptr) {
        auto& e = (parent ? *parent : scene.root()).AddChild("box");
        e.SetAnchor({0, 0}).SetSize(size).SetPosition(centre);
        if (parent) e.SetAnchor({0.5f, 0.5f}).SetPosition(centre);
        return e;
    }
    Image& Fill(Element& e, Color c) { return e.AddComponent<Image>(c); }

    Color At(Vector2 canvas) {
        return renderer.ReadPixel(static_cast<int>(canvas.x / 2), static_cast<int>((1920 - canvas.y) / 2));
    }
    void Draw(int w = 540, int h = 960) { ASSERT_TRUE(renderer.RenderOffscreen(w, h)); }

    static bool Near(Color a, Color b, float tol = 0.03f) {
        return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
    }
    // Pixels of the last frame in [x0,x1) x [y0,y1) that satisfy `pred`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color)>& pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(renderer.ReadPixel(x, y))) ++n;
        return n;
    }
};

inline std::string Str(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace platform::test
