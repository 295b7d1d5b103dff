#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

using platform::Random;

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(RandomTest, SharedInstanceReseeds) {
    Random::Seed(7);
    const float first = Random::Shared().Value();
    const int second = Random::Shared().Range(0, 100);
    Random::Seed(7);
    EXPECT_EQ(Random::Shared().Value(), first);
    EXPECT_EQ(Random::Shared().Range(0, 100), second);
}

TEST(RandomTest, IntRangeExcludesMaxAndReachesEveryValue) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, IntRangeEdges) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);   // empty range
    EXPECT_EQ(r.Range(5, 2), 5);   // reversed range
    EXPECT_EQ(r.Range(9, 10), 9);  // one value
    for (int i = 0; i < 100; ++i) {  // the whole int range does not overflow
        const int v = r.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatsStayInsideTheirBounds) {
    Random r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float f = r.Range(-2.5f, 2.5f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_LT(lo, 0.01f);  // spread over the whole interval
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}
