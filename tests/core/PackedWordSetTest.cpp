#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PackedWordSet.h"

using Scripts::Util::PackedWordSet;

TEST(PackedWordSet, FindsExactlyTheWordsAddedAndDropsRepeats) {
    PackedWordSet set;
    EXPECT_FALSE(set.Contains(u"APPLE"));
    for (auto w : {u"APPLE", u"CRANE", u"K\u0130L\u0130M", u"AB", u"ABC", u"LONGERTHANEIGHT"}) EXPECT_TRUE(set.Insert(w));
    EXPECT_FALSE(set.Insert(u"CRANE"));
    EXPECT_FALSE(set.Insert(u"LONGERTHANEIGHT"));
    EXPECT_EQ(set.size(), 6u);
    struct Case {
        const char16_t* word;
        bool found;
    };
    for (auto c : {Case{u"APPLE", true}, Case{u"K\u0130L\u0130M", true}, Case{u"KILIM", false}, Case{u"AB", true},
                   Case{u"A", false}, Case{u"ABCD", false}, Case{u"APPLF", false}, Case{u"ELPPA", false},
                   Case{u"LONGERTHANEIGHT", true}, Case{u"LONGERTHANEIGHX", false}, Case{u"", false},
                   Case{u"\u4E00\u4E01", false}}) {
        EXPECT_EQ(set.Contains(c.word), c.found) << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
    }
    EXPECT_EQ(set.Sorted(), (std::vector<std::u16string>{u"AB", u"ABC", u"APPLE", u"CRANE", u"K\u0130L\u0130M",
                                                         u"LONGERTHANEIGHT"}));
}

TEST(PackedWordSet, GrowsPastItsReserveAndKeepsWordsBeyondItsAlphabet) {
    PackedWordSet set;
    set.Reserve(4);
    std::vector<std::u16string> words;
    // 300 different letters: the first 255 are numbered, words with later ones go aside.
    for (char16_t c = 0x100; c < 0x100 + 300; ++c) words.push_back(std::u16string(3, c));
    for (int i = 0; i < 5000; ++i) {
        std::u16string w = u"AAAAA";
        for (int k = 0, v = i; k < 5; ++k, v /= 26) w[k] = static_cast<char16_t>(u'A' + v % 26);
        words.push_back(w);
    }
    for (auto& w : words) EXPECT_TRUE(set.Insert(w));
    EXPECT_EQ(set.size(), words.size());
    for (auto& w : words) ASSERT_TRUE(set.Contains(w));
    EXPECT_FALSE(set.Contains(u"\u0300\u0300"));
    // About 12 bytes a word once the table is sized for its list.
    PackedWordSet sized;
    sized.Reserve(5000);
    for (int i = 300; i < 5300; ++i) sized.Insert(words[i]);
    EXPECT_LE(sized.bytes(), 5000u * 16);
}
