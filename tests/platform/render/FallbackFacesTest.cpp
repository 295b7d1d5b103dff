// Names in scripts the text faces lack draw with the fallback faces, shaped
// with their script: Arabic and Hebrew right to left, letters joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayouter.h"
#include "platform/render/TextLineBreaker.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

class FallbackFacesTest : public test::RenderFixture {
protected:
    TextLayouter& layouter = TextLayouter::Shared();
    const TextLayout& Lay(Text& t, Vector2 size = {900, 200}) {
        return layouter.Layout(t, {-size.x / 2, -size.y / 2, size.x, size.y});
    }
    // Every code point of every run has a glyph in the run's face (no empty boxes).
    static std::string Missing(const TextLayout& l) {
        std::string out;
        for (const auto& run : l.runs) {
            size_t i = 0;
            while (i < run.text.size()) {
                size_t start = i;
                char32_t cp = TextLineBreaker::NextCodePoint(run.text, i);
                if (!FontLibrary::Shared().Has(run.face, cp)) out += run.text.substr(start, i - start);
            }
        }
        return out;
    }
};

TEST_F(FallbackFacesTest, EveryScriptOfANameHasItsGlyphs) {
    struct Case {
        const char* script;
        const char* name;
        FontFace face;
    } cases[] = {
        {"Latin", "Zoë_Çağrı", FontFace::Regular},
        {"Cyrillic", "Зоя_Петрова", FontFace::Regular},
        {"Greek", "Ελένη", FontFace::Regular},
        {"Hebrew", "שרה", FontFace::Hebrew},
        {"Arabic", "محمد", FontFace::Arabic},
        {"Devanagari", "देवी", FontFace::Devanagari},
        {"Chinese", "王小明", FontFace::Cjk},
        {"Japanese", "ひなた_カナ", FontFace::Cjk},
        {"Korean", "김민준", FontFace::Cjk},
        {"emoji", "\xf0\x9f\x98\x80\xf0\x9f\x8e\x89", FontFace::Emoji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Text t(c.name, 42);
        t.richText = false;
        const auto& l = Lay(t);
        ASSERT_FALSE(l.runs.empty());
        EXPECT_EQ(Missing(l), "");
        EXPECT_EQ(l.runs.front().face, c.face);
    }
}

// A line whose first letter is of a right-to-left script is placed from the
// right: the word stands right of the signs and digits after it, and digits
// and Latin letters keep their own order. A line that starts with a Latin
// letter reads left to right.
TEST_F(FallbackFacesTest, RightToLeftLinesArePlacedFromTheRight) {
    struct Case {
        const char* text;
        const char* drawn;  // the runs from left to right, '|' between them
    } cases[] = {
        {"שרה_7", "7|_|שרה"},
        {"محمد.99", "99|.|محمد"},
        {"محمد_Ali", "Ali|_|محمد"},
        {"Ali_محمد", "Ali_|محمد"},
        {"Zoë", "Zoë"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text t(c.text, 42);
        t.richText = false;
        const auto& l = Lay(t);
        std::vector<const TextLayout::Run*> runs;
        float width = 0;
        for (const auto& r : l.runs) runs.push_back(&r), width += r.width;
        std::sort(runs.begin(), runs.end(), [](auto* a, auto* b) { return a->topLeft.x < b->topLeft.x; });
        std::string drawn;
        for (auto* r : runs) drawn += (drawn.empty() ? "" : "|") + r->text;
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_LE(l.bounds.width, width + 0.5f) << "the runs neither overlap nor leave gaps";
        EXPECT_GE(l.bounds.width, width - 0.5f);
    }
}

// Arabic letters join (lam and alef make one ligature) and read right to
// left: in "اب" (alef, then beh) the alef's tall stroke is the right one.
TEST_F(FallbackFacesTest, ArabicIsShapedRightToLeftWithItsJoins) {
    TextLineBreaker m(FontLibrary::Shared());
    const float lam = m.Width(FontFace::Arabic, 100, "ل"), alef = m.Width(FontFace::Arabic, 100, "ا");
    EXPECT_LT(m.Width(FontFace::Arabic, 100, "لا"), 0.9f * (lam + alef));

    auto& e = Box({540, 960}, {600, 400});
    auto& t = e.AddComponent<Text>("اب", 300);
    t.color = kBlack;
    t.richText = false;
    Fill(Box({540, 960}, {1080, 1920}), {1, 1, 1, 1});
    e.SetAsLastSibling();
    Draw();
    // The pixel column with the most ink (the alef) lies right of the ink's middle.
    int left = 540, right = -1, tallest = -1, tallestInk = 0;
    for (int x = 0; x < 540; ++x) {
        int ink = Count(x, 0, x + 1, 960, [](Color c) { return c.r < 0.5f; });
        if (ink == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        if (ink > tallestInk) tallestInk = ink, tallest = x;
    }
    ASSERT_GT(right, left);
    EXPECT_GT(tallest, (left + right) / 2) << "ink " << left << ".." << right << ", tallest at " << tallest;
}

}  // namespace
}  // namespace platform
