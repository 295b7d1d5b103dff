/*
 * Checks how a text with markup is cut to its first n visible characters. Known tags take no part
 * in the count and stay in the output, so that what was opened is also closed; an icon tag counts
 * as one character, and anything not recognised as a tag counts as plain text. The same rules are
 * tried on UTF-8 and UTF-16 strings.
 */
#include "platform/tween/RichTextReveal.h"

#include <gtest/gtest.h>

#include <string>

using platform::RichTextReveal;

namespace {

TEST(RichTextRevealTest, Utf8KeepsTagsAndWholeCodePoints) {
    // `visible` is the count for the whole text, whatever `shown` asks for. The emoji row splits
    // its literal because "\x80A" would read the A as another hex digit.
    struct Case {
        std::string text;
        size_t shown;
        std::string expected;
        size_t visible;
    } cases[] = {
        {"h\xC3\xA9llo", 2, "h\xC3\xA9", 5},                                      // é is two bytes
        {"\xF0\x9F\x98\x80" "A", 1, "\xF0\x9F\x98\x80", 2},                      // four-byte emoji
        {"<color=#ff0000>AB</color>C", 1, "<color=#ff0000>A</color>", 3},        // tags stay, closed
        {"<color=#ff0000>AB</color>C", 0, "<color=#ff0000></color>", 3},
        {"a<br>b", 1, "a<br>", 2},
        {"<font=\"Bariol_Bold_Default\">Hi</font>", 1, "<font=\"Bariol_Bold_Default\">H</font>", 2},
        {"x<sprite=0>y", 2, "x<sprite=0>", 3},                                   // an icon is one character
        {"<size=120%>A</size><link=\"x\">B</link>", 1, "<size=120%>A</size><link=\"x\"></link>", 2},
        {"1 < 2", 3, "1 <", 5},                                                   // a lone '<' is text
        {"1 < 2 > 0", 4, "1 < ", 9},                                              // not a tag: all text
        {"<color=red>x", 2, "<c", 12},                                            // unknown colour form
        {"<i>x</i>", 1, "<", 8},                                                  // unknown tag
        {"a<<b>c", 2, "a<<b>", 3},
        {"<>", 1, "<", 2},
        {"\xC3", 1, "\xC3", 1},                                                   // broken UTF-8: one byte each
        {"abc", 9, "abc", 3},
    };
    for (const Case& c : cases) {
        RichTextReveal<std::string> r(c.text);
        EXPECT_EQ(r.VisibleCount(), c.visible) << c.text;
        // Asking for more than there is gives the whole text, as in the row with "abc" and 9.
        EXPECT_EQ(r.Text(c.shown), c.expected) << c.text << " / " << c.shown;
    }
}

TEST(RichTextRevealTest, Utf16KeepsSurrogatePairsTogether) {
    // Four UTF-16 units but three characters: the letter, the emoji pair and the x. The font tag
    // comes after the cut and still appears, as an empty pair.
    RichTextReveal<std::u16string> r(u"<b>\u011F\U0001F600</b><font=\"\u00E7\">x</font>");
    EXPECT_EQ(r.VisibleCount(), 3u);
    EXPECT_EQ(r.Text(1), u"<b>\u011F</b><font=\"\u00E7\"></font>");
    EXPECT_EQ(r.Text(2), u"<b>\u011F\U0001F600</b><font=\"\u00E7\"></font>");
    // An unpaired surrogate still counts as one character.
    RichTextReveal<std::u16string> broken(std::u16string{u'a', char16_t(0xD800), u'b'});
    EXPECT_EQ(broken.VisibleCount(), 3u);
}

}  // namespace
