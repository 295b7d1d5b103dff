#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichTextParser.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using Kind = RichTextParser::Segment::Kind;

// "T:text@face/size#rrggbb!link" per segment, for compact expectations.
std::string Describe(const RichTextParser::Result& r) {
    std::string out;
    for (auto& s : r.segments) {
        if (!out.empty()) out += " | ";
        if (s.kind == Kind::Break) out += s.text.empty() ? "BR" : "NL";
        else if (s.kind == Kind::Icon) out += "ICON" + std::to_string(s.icon);
        else out += s.text;
        out += "@" + std::to_string(static_cast<int>(s.style.face)) + "/" + std::to_string(static_cast<int>(s.style.size));
        if (s.style.color) {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "%06x", s.style.color->ToRgba8() >> 8);
            out += std::string("#") + hex;
        }
        if (s.style.link >= 0) out += "!" + r.links[s.style.link];
    }
    return out;
}

TEST(RichTextParserTest, TagsBecomeStyledSegments) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"plain", "plain@0/40"},
        {"the_word_was<br> <font=\"Bariol_Bold_Default\">CRANE</font>", "the_word_was@0/40 | BR@0/40 |  @0/40 | CRANE@1/40"},
        {"a<b>b</b>c", "a@0/40 | b@1/40 | c@0/40"},
        {"<color=#ff0000>red</color> x", "red@0/40#ff0000 |  x@0/40"},
        {"<size=20>s</size><size=25%>h</size><size=+10>p</size>", "s@0/20 | h@0/10 | p@0/50"},
        {"Claim 5 <sprite=0>", "Claim 5 @0/40 | ICON0@0/40"},
        {"<link=\"terms\">Terms</link> ok", "Terms@0/40!terms |  ok@0/40"},
        {"<font=MaterialIcons>x</font>", "x@2/40"},
        {"one\ntwo", "one@0/40 | NL@0/40 | two@0/40"},
        // Not tags: unknown names, broken colours, a lone '<'.
        {"a <3 b", "a <3 b@0/40"},
        {"<unknown>x", "<unknown>x@0/40"},
        {"<color=red>x", "<color=red>x@0/40"},
        {"</b></color>x", "x@0/40"},
    };
    for (auto& c : cases) EXPECT_EQ(Describe(RichTextParser::Parse(c.text, 40, false, true)), c.expected) << c.text;
}

TEST(RichTextParserTest, PlainModeAndBoldBase) {
    EXPECT_EQ(Describe(RichTextParser::Parse("<b>x</b>", 40, false, false)), "<b>x</b>@0/40");
    EXPECT_EQ(Describe(RichTextParser::Parse("x<br>y", 30, true, true)), "x@1/30 | BR@1/30 | y@1/30");
}

class TextLayouterTest : public ::testing::Test {
protected:
    Scene scene;
    TextLayouter layouter{FontLibrary::Shared()};

    const TextLayout& Lay(Text& t, Vector2 size) { return layouter.Layout(t, {-size.x / 2, -size.y / 2, size.x, size.y}); }
    static int Lines(const TextLayout& l) {
        std::vector<float> tops;
        for (auto& r : l.runs) {
            bool seen = false;
            for (float t : tops)
                if (std::fabs(t - r.topLeft.y) < 1) seen = true;
            if (!seen) tops.push_back(r.topLeft.y);
        }
        return static_cast<int>(tops.size());
    }
};

TEST_F(TextLayouterTest, WrapsByWordsAndKeepsInsideTheWidth) {
    Text t("alpha beta gamma delta epsilon", 40);
    const auto& wide = Lay(t, {2000, 400});
    EXPECT_EQ(Lines(wide), 1);
    const auto& narrow = Lay(t, {260, 400});
    EXPECT_GE(Lines(narrow), 3);
    for (auto& r : narrow.runs) {
        EXPECT_GE(r.topLeft.x, -130.5f);
        EXPECT_LE(r.topLeft.x + r.width, 130.5f) << r.text;
        EXPECT_EQ(r.text.front() == ' ' || r.text.back() == ' ', false) << "'" << r.text << "'";
    }
    EXPECT_EQ(narrow.characterCount, 30);
    t.wrap = false;
    EXPECT_EQ(Lines(Lay(t, {260, 400})), 1);
}

// A space at the end of one style keeps its width before the next style starts.
TEST_F(TextLayouterTest, ASpaceBeforeATagKeepsItsWidth) {
    Text plain("spot. A", 40);
    Text tagged("spot. <font=\"Bariol_Bold_Default\">A</font>", 40);
    plain.alignment = tagged.alignment = Text::Align::Left;
    const auto plainRuns = Lay(plain, {2000, 200}).runs;
    const auto& taggedRuns = Lay(tagged, {2000, 200}).runs;
    ASSERT_EQ(plainRuns.size(), 2u);
    ASSERT_EQ(taggedRuns.size(), 2u);
    EXPECT_GT(taggedRuns[1].topLeft.x - (taggedRuns[0].topLeft.x + taggedRuns[0].width), 6.0f);
    EXPECT_NEAR(taggedRuns[1].topLeft.x, plainRuns[1].topLeft.x, 0.5f);

    // The same inside a wrapped, shrunk-to-fit paragraph.
    Text para("<font=\"Bariol_Bold_Default\">E</font> is in the word and in the right spot. <font=\"Bariol_Bold_Default\">A</font> is in the word but in the wrong spot. <font=\"Bariol_Bold_Default\">M</font> is not in the word at all.", 38);
    para.autoSize = true;
    para.minFontSize = 24;
    para.lineSpacing = 1.1f;
    // Drawn at half the layout size the glyphs come out a little wider than
    // measured; each word keeps its own place, so the drift stays inside it.
    const auto& runs = Lay(para, {900, 180}).runs;
    int gaps = 0;
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (std::fabs(runs[i].topLeft.y - runs[i + 1].topLeft.y) > 1) continue;  // next line
        SCOPED_TRACE("'" + runs[i].text + "' then '" + runs[i + 1].text + "'");
        EXPECT_LT(runs[i].text.size(), 12u);
        EXPECT_GT(runs[i + 1].topLeft.x - (runs[i].topLeft.x + runs[i].width), 6.0f);
        ++gaps;
    }
    EXPECT_GT(gaps, 10);
}

TEST_F(TextLayouterTest, BreaksLineSpacingAndAlignment) {
    Text t("one<br>two", 40);
    t.alignment = Text::Align::TopRight;
    const auto& l = Lay(t, {600, 600});
    ASSERT_EQ(l.runs.size(), 2u);
    EXPECT_NEAR(l.runs[0].topLeft.y, 300, 1);                         // top aligned
    EXPECT_NEAR(l.runs[0].topLeft.x + l.runs[0].width, 300, 0.5f);    // right aligned
    float gap = l.runs[0].topLeft.y - l.runs[1].topLeft.y;
    t.lineSpacing = 2;
    const auto& spaced = Lay(t, {600, 600});
    EXPECT_NEAR(spaced.runs[0].topLeft.y - spaced.runs[1].topLeft.y, 2 * gap, 1);
    t.alignment = Text::Align::Bottom;
    const auto& bottom = Lay(t, {600, 600});
    EXPECT_NEAR(bottom.bounds.y, -300, 12);  // the descender of the last line sits near the bottom
    EXPECT_NEAR(bottom.bounds.center().x, 0, 20);
}

TEST_F(TextLayouterTest, AutoSizeShrinksUntilItFitsButNotBelowTheMinimum) {
    Text t("Congratulations", 120);
    t.wrap = false;
    t.autoSize = true;
    t.minFontSize = 20;
    const auto& l = Lay(t, {400, 200});
    EXPECT_LT(l.fontSize, 120);
    EXPECT_GE(l.fontSize, 20);
    EXPECT_TRUE(l.fits);
    EXPECT_LE(l.bounds.width, 400.5f);
    // One size more would not fit.
    Text bigger("Congratulations", l.fontSize + 1);
    bigger.wrap = false;
    EXPECT_FALSE(Lay(bigger, {400, 200}).fits);
    // A box too small for the minimum keeps the minimum.
    EXPECT_EQ(Lay(t, {40, 10}).fontSize, 20);
}

TEST_F(TextLayouterTest, CharactersAreCountedAsTheRevealCountsThem) {
    // Tags do not count, an inline sprite counts as one, "\n" counts, <br> does not.
    struct Case {
        const char* text;
        int count;
    } cases[] = {{"abc", 3}, {"<b>ab</b>c", 3}, {"x <sprite=0>", 3}, {"a\nb", 3}, {"a<br>b", 2}, {"\xc4\xb1\xc5\x9f", 2}};
    for (auto& c : cases) {
        Text t(c.text, 40);
        EXPECT_EQ(Lay(t, {1000, 400}).characterCount, c.count) << c.text;
    }
    Text t("ab<color=#ff0000>cd</color>", 40);
    const auto& l = Lay(t, {1000, 400});
    ASSERT_EQ(l.runs.size(), 2u);
    EXPECT_EQ(l.runs[1].firstChar, 2);
    EXPECT_EQ(l.runs[1].charCount, 2);
}

TEST_F(TextLayouterTest, LinksHaveAreasOnEveryLineTheySpan) {
    Text t("Read <link=\"terms\">the terms of use</link> now", 40);
    const auto& one = Lay(t, {2000, 400});
    ASSERT_EQ(one.links.size(), 1u);
    EXPECT_EQ(one.links[0].id, "terms");
    EXPECT_EQ(one.links[0].rects.size(), 1u);
    const auto& wrapped = Lay(t, {200, 800});
    ASSERT_EQ(wrapped.links.size(), 1u);
    EXPECT_GE(wrapped.links[0].rects.size(), 2u);
    Rect r = wrapped.links[0].rects[0];
    ASSERT_NE(wrapped.LinkAt(r.center()), nullptr);
    EXPECT_EQ(*wrapped.LinkAt(r.center()), "terms");
}

TEST_F(TextLayouterTest, IconCodePointsUseTheIconFont) {
    // U+E14A: the text face has a private-use glyph there too; the icon font wins when named.
    Text t("\xee\x85\x8a", 60);
    t.iconFont = "MaterialIcons";
    const auto& l = Lay(t, {300, 300});
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].face, FontFace::Icons);
    // An inline sprite is always an icon.
    Text coin("5 <sprite=0>", 60);
    const auto& c = Lay(coin, {300, 300});
    ASSERT_EQ(c.runs.size(), 2u);
    EXPECT_EQ(c.runs[1].face, FontFace::Icons);
}

}  // namespace
}  // namespace platform
