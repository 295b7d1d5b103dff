#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

class TextRenderTest : public RenderFixture {
protected:
    static bool Dark(Color c) { return c.r < 0.5f && c.g < 0.5f && c.b < 0.5f; }
    // Dark pixels inside / outside the pixel box of a canvas rect centred at `centre`.
    int DarkIn(Vector2 centre, Vector2 size) {
        int x0 = int((centre.x - size.x / 2) / 2), x1 = int((centre.x + size.x / 2) / 2);
        int y0 = int((1920 - centre.y - size.y / 2) / 2), y1 = int((1920 - centre.y + size.y / 2) / 2);
        return Count(x0, y0, x1, y1, Dark);
    }
    int DarkTotal() { return Count(0, 0, 540, 960, Dark); }
};

TEST_F(TextRenderTest, DrawsInsideItsRectAndNowhereElse) {
    auto& e = Box({540, 960}, {600, 200});
    e.AddComponent<Text>("Hello World", 80, kBlack);
    Draw();
    int inside = DarkIn({540, 960}, {600, 200});
    EXPECT_GT(inside, 300);
    EXPECT_EQ(DarkTotal(), inside);
}

TEST_F(TextRenderTest, WrapsWordsInsideANarrowRect) {
    auto& e = Box({540, 960}, {300, 600});
    auto& t = e.AddComponent<Text>("one two three four", 60, kBlack);
    Draw();
    int inside = DarkIn({540, 960}, {300, 600});
    EXPECT_GT(inside, 200);
    EXPECT_EQ(DarkTotal(), inside);
    // Several lines: ink both above and below the centre line.
    EXPECT_GT(DarkIn({540, 1060}, {300, 200}), 50);
    EXPECT_GT(DarkIn({540, 860}, {300, 200}), 50);
    t.wrap = false;
    Draw();
    EXPECT_GT(DarkTotal(), DarkIn({540, 960}, {300, 600}));  // one long line spills sideways
}

TEST_F(TextRenderTest, AlignmentMovesTheInk) {
    auto& e = Box({540, 960}, {800, 400});
    auto& t = e.AddComponent<Text>("AB", 80, kBlack);
    struct Case {
        Text::Align align;
        Vector2 centre;
    } cases[] = {{Text::Align::TopLeft, {240, 1110}}, {Text::Align::Center, {540, 960}},
                 {Text::Align::BottomRight, {840, 810}}};
    for (auto& c : cases) {
        t.alignment = c.align;
        Draw();
        EXPECT_EQ(DarkIn(c.centre, {200, 100}), DarkTotal()) << int(c.align);
        EXPECT_GT(DarkTotal(), 50);
    }
}

TEST_F(TextRenderTest, RevealShowsOnlyTheFirstCharacters) {
    auto& e = Box({540, 960}, {800, 200});
    auto& t = e.AddComponent<Text>("WWWW<color=#000000>WWWW</color>", 80, kBlack);
    t.alignment = Text::Align::Left;
    Draw();
    int all = DarkTotal();
    t.maxVisibleCharacters = 4;
    Draw();
    int half = DarkTotal();
    EXPECT_NEAR(half, all / 2, all / 10);
    EXPECT_EQ(DarkIn({340, 960}, {400, 200}), half);  // the left half only
    t.maxVisibleCharacters = 0;
    Draw();
    EXPECT_EQ(DarkTotal(), 0);
}

TEST_F(TextRenderTest, ColourTagsAndGradientTintTheGlyphs) {
    auto& e = Box({540, 960}, {800, 200});
    auto& t = e.AddComponent<Text>("<color=#ff0000>IIII</color>", 120, kBlack);
    Draw();
    EXPECT_GT(Count(0, 0, 540, 960, [](Color c) { return c.r > 0.9f && c.g < 0.1f; }), 100);
    t.text = "IIII";
    t.color = Color::White();
    t.gradient = std::array<Color, 4>{Color{0, 0, 1, 1}, Color{1, 0, 0, 1}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    Draw();
    // Red at the top of the glyphs, blue at the bottom.
    EXPECT_GT(Count(0, 455, 540, 470, [](Color c) { return c.r > 0.6f && c.b < 0.4f; }), 10);
    EXPECT_GT(Count(0, 490, 540, 505, [](Color c) { return c.b > 0.6f && c.r < 0.4f; }), 10);
}

TEST_F(TextRenderTest, ShrinksToFitWithAutoSize) {
    auto& e = Box({540, 960}, {400, 120});
    auto& t = e.AddComponent<Text>("Congratulations", 120, kBlack);
    t.wrap = false;
    Draw();
    EXPECT_GT(DarkTotal(), DarkIn({540, 960}, {400, 120}));
    t.autoSize = true;
    t.minFontSize = 20;
    Draw();
    EXPECT_GT(DarkTotal(), 100);
    EXPECT_EQ(DarkTotal(), DarkIn({540, 960}, {400, 120}));
}

TEST_F(TextRenderTest, IconFontGlyphsAndInlineSpritesDraw) {
    auto& e = Box({540, 960}, {300, 300});
    std::string backspace = "\xee\x85\x8a";  // U+E14A in the icon font
    auto& t = e.AddComponent<Text>(backspace, 120, kBlack);
    t.iconFont = "MaterialIcons";
    Draw();
    EXPECT_GT(DarkTotal(), 200);
    t.text = "<sprite=0>";
    Draw();
    // The coin is drawn in its own gold.
    EXPECT_GT(Count(0, 0, 540, 960, [](Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.4f; }), 100);
}

}  // namespace
}  // namespace platform::test
