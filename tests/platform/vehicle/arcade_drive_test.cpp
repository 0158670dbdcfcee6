/*
 * Tests the arcade driving step as a plain function, with no scene or physics. Each call takes the
 * tuning, the controls, a velocity, the nose direction and a time step, and returns a new velocity
 * and a yaw rate. Feeding the velocity back in gives longer drives, while single steps show grip,
 * steering and heading. Expected values come from the tuning fields, so they follow changes to the
 * defaults.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/arcade_drive.h"

namespace plat {
namespace {

using eng::Vec3;

constexpr float kStep = 0.02f;
const DriveTuning kTuning{};

/// Drives straight along +Z for `seconds` from `speed`, and returns the forward speed reached.
float driveFor(VehicleControls controls, float speed, float seconds) {
    Vec3 v{0, 0, speed};
    // Adding a half rounds to the nearest step count, since a float quotient may fall just under a
    // whole number: 0.5 / 0.02 should give 25 steps, not 24.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
        v = arcadeDrive(kTuning, controls, v, Vec3::forward(), kStep).velocity;
    return v.z;
}

TEST(ArcadeDriveTest, PedalsSetTheSpeedAlongTheHeading) {
    struct Case {
        const char* name;
        VehicleControls controls;
        float from, seconds, expected;
    };
    // Controls are listed as throttle, brake, steer, handbrake. The brake pedal does two jobs: it
    // slows a car rolling forward and drives one at rest backwards.
    const Case cases[] = {
        {"full throttle for a second", {1, 0, 0, false}, 0, 1, kTuning.acceleration},
        {"half throttle", {0.5f, 0, 0, false}, 0, 1, kTuning.acceleration / 2},
        {"throttle held to top speed", {1, 0, 0, false}, 0, 10, kTuning.topSpeed},
        {"coasting slows it", {}, 10, 1, 10 - kTuning.coastDeceleration},
        {"braking stops it, and no further", {0, 1, 0, false}, 10, 0.5f, 0},
        {"brake held at a standstill reverses", {0, 1, 0, false}, 0, 0.5f, -kTuning.acceleration * 0.5f},
        {"reverse is limited", {0, 1, 0, false}, 0, 10, -kTuning.reverseSpeed},
        {"handbrake slows it",
         {0, 0, 0, true},
         10,
         0.5f,
         10 - (kTuning.coastDeceleration + kTuning.braking / 2) * 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(driveFor(c.controls, c.from, c.seconds), c.expected, 0.05f) << c.name;
}

TEST(ArcadeDriveTest, GripTakesOutTheSidewaysSlideAndTheHandbrakeLetsItSlide) {
    const Vec3 sliding{5, -1, 10};  // heading +Z, sliding towards +X, falling a little
    const DriveStep gripping = arcadeDrive(kTuning, {1, 0, 0, false}, sliding, Vec3::forward(), kStep);
    // One step takes away the fraction grip * kStep of the sideways speed, so the slide dies out
    // over several steps instead of at once.
    EXPECT_NEAR(gripping.velocity.x, 5 * (1 - kTuning.grip * kStep), 1e-4f);
    EXPECT_EQ(gripping.velocity.y, -1) << "gravity's part is left alone";
    const DriveStep drifting = arcadeDrive(kTuning, {1, 0, 0, true}, sliding, Vec3::forward(), kStep);
    EXPECT_GT(drifting.velocity.x, gripping.velocity.x);

    Vec3 v = sliding;
    // A hundred steps of 0.02 s, with no pedals pressed: grip works while coasting too.
    for (int i = 0; i < 100; ++i) v = arcadeDrive(kTuning, {}, v, Vec3::forward(), kStep).velocity;
    EXPECT_NEAR(v.x, 0, 0.01f) << "two seconds later it rolls where its nose points";
}

TEST(ArcadeDriveTest, SteeringTurnsFasterWithSpeedUpToAPointThenWidens) {
    const auto yawAt = [](float speed, float steer) {
        return arcadeDrive(kTuning, {0, 0, steer, false}, {0, 0, speed}, Vec3::forward(), kStep).yawRate;
    };
    EXPECT_EQ(yawAt(0, 1), 0) << "a car at rest does not turn on the spot";
    EXPECT_GT(yawAt(5, 1), yawAt(2, 1));
    EXPECT_GT(yawAt(5, 1), yawAt(kTuning.topSpeed, 1)) << "wide turns at top speed";
    // At top speed the turn rate has fallen to the share highSpeedSteer of the full steering rate.
    EXPECT_NEAR(yawAt(kTuning.topSpeed, 1), kTuning.steerRate * kTuning.highSpeedSteer, 1.0f);
    EXPECT_GT(yawAt(10, 1), 0) << "steering right turns right";
    EXPECT_LT(yawAt(10, -1), 0);
    EXPECT_LT(yawAt(-5, 1), 0) << "reversing, the same lock turns the nose the other way";
}

TEST(ArcadeDriveTest, TheHeadingIsTheNoseFlattenedOntoTheGround) {
    // Nose pitched up 45 degrees, heading +X: the speed is measured and set along +X.
    const DriveStep step = arcadeDrive(kTuning, {1, 0, 0, false}, {2, 0, 0}, {0.7071f, 0.7071f, 0}, kStep);
    // The flattened nose is brought back to unit length. Used at its raw 0.7071, the pitched car
    // would gain less speed than a level one.
    EXPECT_NEAR(step.velocity.x, 2 + kTuning.acceleration * kStep, 1e-4f);
    EXPECT_NEAR(step.velocity.z, 0, 1e-6f);
    // A nose pointing straight up has no part along the ground to normalize, so the velocity comes
    // back unchanged even at full throttle.
    const DriveStep straightUp = arcadeDrive(kTuning, {1, 0, 0, false}, {0, 3, 0}, Vec3::up(), kStep);
    EXPECT_EQ(straightUp.velocity, (Vec3{0, 3, 0})) << "no heading, nothing to drive";
}

}  // namespace
}  // namespace plat
