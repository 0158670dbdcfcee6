#include "platform/messaging/rate_limit.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(RateLimitTest, AllowsThePermitsOfAnyOneSecondAndNoBurstAcrossItsEdge) {
    plat::RateLimit limit(3);
    EXPECT_TRUE(limit.take(0.0));
    EXPECT_TRUE(limit.take(0.9));
    EXPECT_TRUE(limit.take(0.9));
    EXPECT_FALSE(limit.take(0.95)) << "three in the second already";
    // The permit of 0.0 has left the window, the two of 0.9 have not: one more, not a fresh three.
    EXPECT_TRUE(limit.take(1.0));
    EXPECT_FALSE(limit.take(1.0));
    EXPECT_FALSE(limit.take(1.5));
    EXPECT_TRUE(limit.take(1.9));
    EXPECT_TRUE(limit.take(1.9));
    EXPECT_FALSE(limit.take(1.9));
}

TEST(RateLimitTest, ARefusedPermitTakesNoPlace) {
    plat::RateLimit limit(1);
    EXPECT_TRUE(limit.take(0.0));
    for (double t = 0.1; t < 0.95; t += 0.1) EXPECT_FALSE(limit.take(t));
    EXPECT_TRUE(limit.take(1.0)) << "refusals in between do not push the next permit back";
}

}  // namespace
}  // namespace plat
