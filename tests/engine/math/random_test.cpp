#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameDrawsAndRangesKeepTheirEnds) {
    Random a(42), b(42), c(43);
    std::vector<float> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.range(-10.0f, 10.0f));
        fromB.push_back(b.range(-10.0f, 10.0f));
        fromC.push_back(c.range(-10.0f, 10.0f));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    Random r(7);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        const float f = r.range(0.0f, 10.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 10.0f);
        const int n = r.range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the int range excludes its upper end";
        sawMin |= n == 0;
        sawTop |= n == 2;
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(r.range(5, 5), 5);
}

}  // namespace
}  // namespace eng
