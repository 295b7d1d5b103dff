/*
 * Checks platform::Utf in both directions: valid text must survive the way to UTF-16 and back,
 * known inputs must give exact code units, and broken input must turn into U+FFFD instead of
 * failing. The tests share no state and can run in any order.
 */
#include "platform/Utf.h"

#include <gtest/gtest.h>

using platform::Utf;

TEST(UtfTest, ValidTextRoundTrips) {
    const std::string samples[] = {
        "",
        "KALEM",
        "İĞÜŞÖÇ ığüşöç",
        "ÄÖÜß àéèêç ñ ãõ",
        "\xF0\x9F\x98\x80 emoji",  // needs a surrogate pair
        "\xEF\xBF\xBF",            // U+FFFF, the last 3-byte value
        "\xF4\x8F\xBF\xBF",        // U+10FFFF
    };
    for (const auto& s : samples) EXPECT_EQ(Utf::ToUtf8(Utf::ToUtf16(s)), s) << s;
}

TEST(UtfTest, DecodesToExpectedCodeUnits) {
    EXPECT_EQ(Utf::ToUtf16("a\xC4\xB1"), u"a\u0131");
    // U+1F600 lies above U+FFFF and needs two units: 1F600 less 10000 is F600, whose upper ten
    // bits give D83D and lower ten bits DE00.
    EXPECT_EQ(Utf::ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf::ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
}

TEST(UtfTest, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string input;
        std::u16string expected;
    };
    // The number of U+FFFD matters, not just their presence. In E0 80 AF the 80 may not follow E0,
    // so all three bytes are replaced singly. Literals such as "a\x80" "b" are split because a hex
    // escape would swallow the b as another digit.
    const Case cases[] = {
        {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong 3-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // a broken sequence costs one U+FFFD and the next valid text survives
        {"truncated then ASCII", "\xE2\x82" "A", u"\uFFFDA"},
        {"truncated then valid 2-byte", "\xF0\x9F\x98\xC3\xA9", u"\uFFFD\u00E9"},
        {"truncated at end", "ok\xE2\x82", u"ok\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf::ToUtf16(c.input), c.expected) << c.name;
}

TEST(UtfTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf::ToUtf8(std::u16string(1, char16_t(0xD83D))), fffd);
    EXPECT_EQ(Utf::ToUtf8(std::u16string{u'a', char16_t(0xDE00), u'b'}), "a" + fffd + "b");
    // a high surrogate followed by another high one: the first is lone, the pair after is whole
    EXPECT_EQ(Utf::ToUtf8(std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
              fffd + "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf::ToUtf8(u'\u0130'), "\xC4\xB0");
}
