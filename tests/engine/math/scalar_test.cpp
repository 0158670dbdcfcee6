#include "engine/math/scalar.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct AngleCase {
    float from;
    float to;
    float expected;
};

TEST(DeltaAngleTest, ShortestSignedTurnAcrossTheWrap) {
    const AngleCase cases[] = {
        {0, 90, 90},    {90, 0, -90},   {350, 10, 20},     {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {180, 0, 180},  {0, 181, -179},    {720, 10, 10},  {-10, 350, 0},
        {0, 540, 180},  {-90, 90, 180}, {359.5f, 0.5f, 1}, {45, -315, 0},  {1000, -1000, 160},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.from, c.to), c.expected, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST(LerpAngleTest, GoesTheShortWayWithClampedFactor) {
    const struct {
        float a, b, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360},                                              // through 0, not back through 180
        {10, 350, 0.5f, 0},   {350, 10, 0.25f, 355},   {350, 10, 1, 370},  // lands on the target's direction, unwrapped
        {350, 10, 2, 370},                                                 // clamped
        {350, 10, -1, 350},                                                // clamped
        {0, 90, 0.5f, 45},    {-170, 170, 0.5f, -180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 1e-3) << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(LerpTest, ClampsTheFactor) {
    const struct {
        float a, b, t, expected;
    } cases[] = {
        {0, 10, 0.5f, 5}, {0, 10, 0, 0}, {0, 10, 1, 10}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.expected) << "t " << c.t;
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0);
    EXPECT_FLOAT_EQ(Clamp01(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Clamp01(7), 1);
    EXPECT_FLOAT_EQ(Clamp(5, -2, 3), 3);
    EXPECT_FLOAT_EQ(Clamp(-5, -2, 3), -2);
}

TEST(MoveTowardsTest, StepsByAtMostTheDeltaAndLandsExactly) {
    const struct {
        float current, target, maxDelta, expected;
    } cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 30, 10}, {0, 10, 10, 10}, {5, 5, 1, 5}, {-2, -3, 0.25f, -2.25f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current << " -> " << c.target;
    }
    // Stepped per frame, it never passes the target and ends exactly on it.
    float value = 0;
    for (int frame = 0; frame < 10; ++frame) {
        value = MoveTowards(value, 1.0f, 0.3f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_EQ(value, 1.0f);
}

TEST(MoveTowardsAngleTest, TurnsTheShortWayWithoutOvershoot) {
    const struct {
        float current, target, maxDelta, expected;
    } cases[] = {
        {350, 10, 5, 355}, {10, 350, 5, 5}, {350, 10, 30, 10}, {0, 270, 45, -45}, {90, 90, 1, 90},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(RepeatTest, WrapsIntoTheHalfOpenRange) {
    const struct {
        float t, length, expected;
    } cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {360, 360, 0}, {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected) << c.t;
    // -1e-7 + 360 rounds to 360 in float; the result must still be inside [0, 360).
    EXPECT_LT(Repeat(-1e-7f, 360), 360.0f);
    EXPECT_GE(Repeat(-1e-7f, 360), 0.0f);
}

TEST(ApproximatelyTest, ToleranceGrowsWithMagnitude) {
    EXPECT_TRUE(approximately(1.0f, 1.000001f));
    EXPECT_FALSE(approximately(0.0f, 2e-5f));
    EXPECT_TRUE(approximately(0.0f, 2e-5f, 1e-4f));
    // One float step apart at 10000 is about 1e-3: still the same value.
    EXPECT_TRUE(approximately(10000.0f, 10000.001f));
    EXPECT_FALSE(approximately(10000.0f, 10001.0f));
}

}  // namespace
}  // namespace eng
