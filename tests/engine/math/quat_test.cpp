#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/scalar.h"
#include "support/case_names.h"

namespace eng {
namespace {

// Enough for float rotations built from a few trig calls; far below any visible error.
constexpr float kEps = 1e-4f;

::testing::AssertionResult sameRotation(Quat actual, Quat expected) {
    if (approximately(actual, expected, kEps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
}

::testing::AssertionResult sameVector(Vec3 actual, Vec3 expected) {
    if (approximately(actual, expected, kEps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " != " << expected;
}

// What a given Euler rotation does to one vector: the meaning of each angle and their order.
struct EulerTurn {
    const char* what;
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

void PrintTo(const EulerTurn& c, std::ostream* out) { *out << c.what; }

class EulerTurnTest : public ::testing::TestWithParam<EulerTurn> {};

TEST_P(EulerTurnTest, TurnsVectorAsTheAxesPrescribe) {
    const EulerTurn& c = GetParam();
    EXPECT_TRUE(sameVector(fromEuler(c.euler) * c.input, c.expected)) << c.what;
}

const float kSin60 = std::sqrt(3.0f) / 2;

INSTANTIATE_TEST_SUITE_P(
    Axes, EulerTurnTest,
    ::testing::Values(EulerTurn{"yaw 90 turns forward to right", {0, 90, 0}, Vec3::forward(), Vec3::right()},
                      EulerTurn{"yaw -90 turns forward to left", {0, -90, 0}, Vec3::forward(), Vec3::left()},
                      EulerTurn{"yaw 180 turns forward to back", {0, 180, 0}, Vec3::forward(), Vec3::back()},
                      EulerTurn{"pitch -30 lifts the nose", {-30, 0, 0}, Vec3::forward(), {0, 0.5f, kSin60}},
                      EulerTurn{"pitch 90 points the nose down", {90, 0, 0}, Vec3::forward(), Vec3::down()},
                      EulerTurn{"roll 90 lifts the right side", {0, 0, 90}, Vec3::right(), Vec3::up()},
                      // Roll first: right -> up, then pitch: up -> forward. Pitch first would leave right -> up.
                      EulerTurn{"roll applies before pitch", {90, 0, 90}, Vec3::right(), Vec3::forward()},
                      // Roll first: up -> left, then yaw: left -> forward. Yaw first would leave up -> left.
                      EulerTurn{"roll applies before yaw", {0, 90, 90}, Vec3::up(), Vec3::forward()},
                      // Pitch first: forward -> down, then yaw leaves down alone. Yaw first: forward -> right.
                      EulerTurn{"pitch applies before yaw", {90, 90, 0}, Vec3::forward(), Vec3::down()}),
    test::caseNames(&EulerTurn::what));

TEST(EulerTest, MatchesYawTimesPitchTimesRollOfAxisTurns) {
    const Vec3 cases[] = {{30, 45, 60}, {-20, 200, 10}, {80, -135, 170}, {90, 30, 45}, {400, -50, 725}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << e);
        const Quat composed =
            angleAxis(e.y, Vec3::up()) * angleAxis(e.x, Vec3::right()) * angleAxis(e.z, Vec3::forward());
        EXPECT_TRUE(sameRotation(fromEuler(e), composed));
        const Vec3 v{0.3f, -1.2f, 2.0f};
        EXPECT_TRUE(sameVector(fromEuler(e) * v, composed * v));
    }
}

// Euler angles read back: each in [0, 360); `expected` where the triple is the unique answer.
struct EulerReadBack {
    Vec3 given;
    bool unique;
    Vec3 expected;
};

void PrintTo(const EulerReadBack& c, std::ostream* out) { *out << "euler " << c.given; }

class EulerReadBackTest : public ::testing::TestWithParam<EulerReadBack> {};

TEST_P(EulerReadBackTest, RoundTripsToTheSameRotation) {
    const EulerReadBack& c = GetParam();
    const Quat q = fromEuler(c.given);
    const Vec3 read = toEuler(q);
    for (float angle : {read.x, read.y, read.z}) {
        EXPECT_GE(angle, 0.0f) << read;
        EXPECT_LT(angle, 360.0f) << read;
    }
    EXPECT_TRUE(sameRotation(fromEuler(read), q)) << "read back " << read;
    if (c.unique) {
        EXPECT_NEAR(DeltaAngle(read.x, c.expected.x), 0, 1e-3) << read;
        EXPECT_NEAR(DeltaAngle(read.y, c.expected.y), 0, 1e-3) << read;
        EXPECT_NEAR(DeltaAngle(read.z, c.expected.z), 0, 1e-3) << read;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBackTest,
    ::testing::Values(
        EulerReadBack{{0, 0, 0}, true, {0, 0, 0}},
        EulerReadBack{{-30, 0, 0}, true, {330, 0, 0}},
        EulerReadBack{{10, 20, 30}, true, {10, 20, 30}},
        EulerReadBack{{-30, -45, 400}, true, {330, 315, 40}},
        EulerReadBack{{30, 370, -10}, true, {30, 10, 350}},
        EulerReadBack{{720, -720, 1080}, true, {0, 0, 0}},
        EulerReadBack{{89.9f, 10, 20}, true, {89.9f, 10, 20}},
        // At pitch +-90 yaw and roll turn about one axis: the whole turn reads back as yaw.
        EulerReadBack{{90, 30, 0}, true, {90, 30, 0}},
        EulerReadBack{{270, 30, 0}, true, {270, 30, 0}},
        EulerReadBack{{-90, 30, 0}, true, {270, 30, 0}},
        EulerReadBack{{90, 30, 20}, true, {90, 10, 0}},
        EulerReadBack{{-90, 30, 20}, true, {270, 50, 0}},
        EulerReadBack{{89.99f, 10, 20}, false, {}},
        EulerReadBack{{270.01f, -60, 15}, false, {}},
        // Pitch past 90 reads back as the equivalent upright triple.
        EulerReadBack{{180, 0, 0}, true, {0, 180, 180}},
        EulerReadBack{{120, 40, 10}, true, {60, 220, 190}}),
    test::caseNames(::testing::PrintToString<EulerReadBack>));
// clang-format on

TEST(EulerTest, EveryRotationOfAGridRoundTrips) {
    // Steps of 45 degrees hit both gimbal pitches; the offsets land just beside them.
    for (float pitch = -180; pitch <= 180; pitch += 45) {
        for (float offset : {0.0f, 0.001f, -0.05f}) {
            for (float yaw = -180; yaw <= 180; yaw += 45) {
                for (float roll = -180; roll <= 180; roll += 45) {
                    const Vec3 given{pitch + offset, yaw, roll};
                    const Quat q = fromEuler(given);
                    ASSERT_TRUE(sameRotation(fromEuler(toEuler(q)), q)) << "given " << given;
                }
            }
        }
    }
}

TEST(QuatTest, ProductAppliesTheRightFactorFirst) {
    const Quat yaw = angleAxis(90, Vec3::up());
    const Quat roll = angleAxis(90, Vec3::forward());
    // Roll first: right -> up, and yaw leaves up alone. Yaw first: right -> back, roll leaves it.
    EXPECT_TRUE(sameVector((yaw * roll) * Vec3::right(), Vec3::up()));
    EXPECT_TRUE(sameVector((roll * yaw) * Vec3::right(), Vec3::back()));

    const Quat a = fromEuler({10, 70, -40});
    const Quat b = fromEuler({-35, 15, 120});
    const Vec3 v{1, 2, 3};
    EXPECT_TRUE(sameVector((a * b) * v, a * (b * v)));
}

TEST(QuatTest, InverseUndoesTheRotation) {
    const Quat q = fromEuler({25, -130, 65});
    const Vec3 v{-4, 0.5f, 2};
    EXPECT_TRUE(sameRotation(q * inverse(q), Quat::identity()));
    EXPECT_TRUE(sameVector(inverse(q) * (q * v), v));
    EXPECT_TRUE(sameRotation(inverse(Quat{0, 0, 0, 0}), Quat::identity()));
    EXPECT_TRUE(sameRotation(normalized(Quat{0, 0, 0, 0}), Quat::identity()));
    EXPECT_TRUE(sameRotation(normalized(Quat{0, 2, 0, 2}), angleAxis(90, Vec3::up())));
}

// lookRotation: forward is exact; up is the wanted up with its along-forward part removed.
struct Look {
    const char* what;
    Vec3 forward;
    Vec3 up;
};

void PrintTo(const Look& c, std::ostream* out) { *out << c.what; }

class LookRotationTest : public ::testing::TestWithParam<Look> {};

TEST_P(LookRotationTest, FacesForwardWithUpAsCloseAsPossible) {
    const Look& c = GetParam();
    const Quat q = lookRotation(c.forward, c.up);
    const Vec3 f = normalized(c.forward);
    EXPECT_NEAR(dot(q, q), 1.0f, kEps) << c.what;
    EXPECT_TRUE(sameVector(q * Vec3::forward(), f)) << c.what;
    const Vec3 wantedUp = normalized(c.up - f * dot(c.up, f));
    if (wantedUp != Vec3::zero()) {
        EXPECT_TRUE(sameVector(q * Vec3::up(), wantedUp)) << c.what;
    } else {  // any up at right angles to forward will do
        EXPECT_NEAR(dot(q * Vec3::up(), f), 0.0f, kEps) << c.what;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotationTest,
    ::testing::Values(Look{"straight ahead", {0, 0, 1}, {0, 1, 0}},
                      Look{"to the right", {3, 0, 0}, {0, 1, 0}},
                      Look{"behind", {0, 0, -1}, {0, 1, 0}},
                      Look{"down and ahead, as a chase camera", {0, -2, 5}, {0, 1, 0}},
                      Look{"oblique", {1, 2, 3}, {0, 1, 0}},
                      Look{"tilted up", {0, 0, 1}, {1, 1, 0}},
                      Look{"up not at right angles", {1, 0, 1}, {0, 1, 1}},
                      Look{"straight up, up along forward", {0, 1, 0}, {0, 1, 0}},
                      Look{"straight down, up along forward", {0, -1, 0}, {0, 1, 0}},
                      Look{"behind, up along forward", {0, 0, -1}, {0, 0, 1}},
                      Look{"zero up", {1, 0, 0}, {0, 0, 0}}),
    test::caseNames(&Look::what));
// clang-format on

TEST(LookRotationTest, KnownHeadingsAndZeroForward) {
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::forward()), Quat::identity()));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::right()), fromEuler({0, 90, 0})));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::forward(), {1, 1, 0}), fromEuler({0, 0, -45})));
    // A camera sitting on its target has nowhere to look: it keeps the neutral orientation.
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::zero()), Quat::identity()));
    EXPECT_TRUE(sameRotation(lookRotation({1e-7f, 0, 0}), Quat::identity()));
}

TEST(SlerpTest, BlendsAlongTheShortArcWithClampedFactor) {
    const Quat a = Quat::identity();
    const Quat b = angleAxis(90, Vec3::up());
    const Quat negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), angleAxis(45, Vec3::up())));
    EXPECT_TRUE(sameRotation(slerp(a, negatedB, 0.5f), angleAxis(45, Vec3::up())));
    EXPECT_TRUE(sameRotation(slerp(a, angleAxis(270, Vec3::up()), 0.5f), angleAxis(-45, Vec3::up())));
    EXPECT_TRUE(sameRotation(slerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b));
    // Constant angular speed: a quarter of the factor covers a quarter of the angle.
    const Quat c = fromEuler({40, -70, 20});
    EXPECT_NEAR(angleBetween(a, slerp(a, c, 0.25f)), 0.25f * angleBetween(a, c), 1e-2);
    // Nearly equal rotations take the linear path without dividing by a vanishing sine.
    const Quat near = angleAxis(0.5f, Vec3::right());
    EXPECT_TRUE(sameRotation(slerp(a, near, 0.5f), angleAxis(0.25f, Vec3::right())));
}

TEST(AngleBetweenTest, MeasuresTheShorterTurnInDegrees) {
    const struct {
        Quat b;
        float degrees;
    } cases[] = {
        {Quat::identity(), 0},
        {angleAxis(90, Vec3::up()), 90},
        {angleAxis(270, Vec3::up()), 90},
        {Quat{0, 0, 0, -1}, 0},
        {angleAxis(180, Vec3::forward()), 180},
        {angleAxis(0.01f, Vec3::right()), 0.01f},
        {fromEuler({90, 0, 0}) * fromEuler({0, 90, 0}), 120},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(angleBetween(Quat::identity(), c.b), c.degrees, 1e-3) << c.b;
        EXPECT_NEAR(angleBetween(c.b, Quat::identity()), c.degrees, 1e-3) << c.b;
    }
}

TEST(QuatTest, PrintsComponentsInOrder) {
    std::ostringstream out;
    out << Quat{1, -2, 0.5f, 3};
    EXPECT_EQ(out.str(), "(1, -2, 0.5, 3)");
}

}  // namespace
}  // namespace eng
