#include <gtest/gtest.h>

#include "core/GameManager.h"

using Scripts::TileStatus;
using Scripts::Manager::GameManager;

namespace {
constexpr TileStatus A = TileStatus::NotFound;
constexpr TileStatus W = TileStatus::FoundWrongPosition;
constexpr TileStatus R = TileStatus::FoundRightPosition;

struct Case {
    const char16_t* guess;
    const char16_t* answer;
    std::array<TileStatus, 5> expected;
};
}  // namespace

TEST(Scoring, TwoPassRuleCountsEachLetterOfTheWordOnce) {
    const Case cases[] = {
        {u"PAPPY", u"APPLE", {W, W, R, A, A}},
        {u"EERIE", u"CRANE", {A, A, W, A, R}},
        {u"APPLE", u"APPLE", {R, R, R, R, R}},
        {u"LLAMA", u"HELLO", {W, W, A, A, A}},  // two Ls in the word, both elsewhere
        {u"SPEED", u"ABIDE", {A, A, W, A, W}},  // second E absent: the word has one
        {u"ÇİÇEK", u"İÇKİN", {W, W, A, A, W}},  // Turkish letters compare as themselves
        {u"IIIII", u"İİİİİ", {A, A, A, A, A}},  // dotless and dotted I differ
    };
    for (const auto& c : cases) {
        auto got = GameManager::Score(c.guess, c.answer);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "column " << i << " of guess index " << (&c - cases);
    }
}
