#include "engine/math/vec3.h"

#include <gtest/gtest.h>

#include <sstream>

namespace eng {
namespace {

TEST(Vec3Test, CrossFollowsTheAxes) {
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(cross(Vec3::up(), Vec3::right()), Vec3::back());
    EXPECT_EQ(cross(Vec3{1, 2, 3}, Vec3{2, 4, 6}), Vec3::zero());
}

TEST(Vec3Test, ArithmeticAndLengths) {
    constexpr Vec3 a{1, 2, 3};
    static_assert(a + Vec3::one() == Vec3{2, 3, 4});
    static_assert(2.0f * a == a * 2.0f && a * 2.0f == Vec3{2, 4, 6});
    static_assert(-a == Vec3{-1, -2, -3} && a - a == Vec3::zero() && a / 2.0f == Vec3{0.5f, 1, 1.5f});
    static_assert(scale(a, Vec3{2, 0, -1}) == Vec3{2, 0, -3});
    static_assert(dot(a, Vec3{4, -5, 6}) == 12);
    EXPECT_FLOAT_EQ(length(Vec3{3, 4, 0}), 5);
    EXPECT_FLOAT_EQ(sqrLength(Vec3{3, 4, 0}), 25);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5);
    EXPECT_NE(a, (Vec3{1, 2, 3.0001f}));
}

TEST(Vec3Test, NormalizedKeepsTinyVectorsAtZero) {
    EXPECT_TRUE(approximately(normalized(Vec3{3, 0, 4}), Vec3{0.6f, 0, 0.8f}));
    EXPECT_TRUE(approximately(normalized(Vec3{0, -1e-4f, 0}), Vec3::down()));
    EXPECT_EQ(normalized(Vec3::zero()), Vec3::zero());
    EXPECT_EQ(normalized(Vec3{1e-6f, 0, 0}), Vec3::zero());
}

TEST(Vec3Test, LerpClampsAndUnclampedExtrapolates) {
    const Vec3 a{0, 10, -2};
    const Vec3 b{4, 20, 2};
    const struct {
        float t;
        Vec3 clamped, unclamped;
    } cases[] = {
        {0.5f, {2, 15, 0}, {2, 15, 0}}, {0, a, a}, {1, b, b}, {-1, a, {-4, 0, -6}}, {2, b, {8, 30, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(approximately(Lerp(a, b, c.t), c.clamped)) << "t " << c.t << ": " << Lerp(a, b, c.t);
        EXPECT_TRUE(approximately(LerpUnclamped(a, b, c.t), c.unclamped)) << "t " << c.t;
    }
}

TEST(Vec3Test, MoveTowardsNeverOvershoots) {
    EXPECT_TRUE(approximately(MoveTowards(Vec3::zero(), Vec3{0, 0, 10}, 3), Vec3{0, 0, 3}));
    EXPECT_TRUE(approximately(MoveTowards(Vec3{1, 1, 1}, Vec3{4, 5, 1}, 2.5f), Vec3{2.5f, 3, 1}));
    EXPECT_EQ(MoveTowards(Vec3::zero(), Vec3{3, 4, 0}, 5), (Vec3{3, 4, 0}));
    EXPECT_EQ(MoveTowards(Vec3::one(), Vec3::one(), 0), Vec3::one());

    // Stepped per frame along a diagonal, it stays on the segment and ends exactly on the target.
    const Vec3 target{1, -2, 2};
    Vec3 position = Vec3::zero();
    for (int frame = 0; frame < 20; ++frame) {
        position = MoveTowards(position, target, 0.7f);
        ASSERT_LE(length(position), length(target) + 1e-5f) << position;
    }
    EXPECT_EQ(position, target);
}

TEST(Vec3Test, PrintsComponentsInOrder) {
    std::ostringstream out;
    out << Vec3{1, 2.5f, -3};
    EXPECT_EQ(out.str(), "(1, 2.5, -3)");
}

}  // namespace
}  // namespace eng
