/*
 * Runs a CarController on a physics body over static ground and checks the resulting motion. The
 * fixture builds a box-shaped car and lets it settle. The tests then write the controls directly,
 * or press the buttons of the on-screen canvas, and step the runtime for a given time. Speed,
 * heading, height and tilt are read back afterwards. Most bounds are ranges, because the result
 * passes through the physics simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/pedal_controls.h"
#include "support/case_names.h"
#include "support/live_scene.h"
#include "support/static_ground.h"

namespace plat {
namespace {

using eng::Vec3;

// GoogleTest builds a new fixture for each test, so tuning, controls and scene objects changed in
// one do not carry over to the next.
struct CarControllerTest : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    eng::Object* car = nullptr;
    CarController* controller = nullptr;
    eng::RigidBody* body = nullptr;

    void SetUp() override {
        scene = &test::liveEmptyScene(runtime, "Road");
        test::staticGround(*scene, 400);

        car = scene->createObject("car");
        // The box is 1.2 high, so a centre at 0.6 puts its underside at ground height and the car
        // has nowhere to fall. Later height checks use the same 0.6.
        car->transform().setPosition({0, 0.6f, 0});
        car->addComponent<eng::BoxCollider>(Vec3{2, 1.2f, 4});
        body = car->addComponent<eng::RigidBody>();
        body->setMass(1200);
        controller = car->addComponent<CarController>();
        runtime.step(30);  // settle on the road
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.5 s gives 30.
    void run(float seconds) { runtime.step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(CarControllerTest, WithoutControlTheCarIgnoresItsThrottleWithControlItAccelerates) {
    ASSERT_TRUE(controller->isGrounded());
    controller->canControl = false;
    controller->controls.throttle = 1;
    run(1);
    EXPECT_NEAR(controller->speed(), 0, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0, 0.05f);

    controller->canControl = true;
    run(1);
    EXPECT_NEAR(controller->speed(), controller->tuning.acceleration, 0.5f);
    EXPECT_GT(car->transform().position().z, 3);
    EXPECT_NEAR(car->transform().position().y, 0.6f, 0.05f) << "on the road all along";

    // The throttle is still at 1 here, so the loss of speed shows that the pedals are ignored
    // rather than released.
    controller->canControl = false;
    run(1);
    EXPECT_LT(controller->speed(), controller->tuning.acceleration - 1) << "control taken away, it rolls to a stop";
}

TEST_F(CarControllerTest, SteeringRightTurnsTheCarRightAndItFollowsItsNose) {
    // Throttle, brake, steer, handbrake: full throttle with full right lock.
    controller->controls = {1, 0, 1, false};
    run(1);  // a quarter turn or so: any longer and the nose comes round past +X
    const Vec3 heading = car->transform().forward();
    EXPECT_GT(heading.x, 0.3f) << "turned towards +X, the right of +Z";
    const Vec3 v = body->velocity();
    // A dot product of 0.97 allows about 14 degrees between the direction of travel and the nose.
    EXPECT_GT(eng::dot(eng::normalized(v), heading), 0.97f) << "no skating sideways";
    EXPECT_TRUE(eng::approximately(car->transform().up(), Vec3::up(), 1e-2f)) << "upright";
}

// Full throttle from rest on a flat road: town speed (17 a second) comes within a few seconds, and the
// distance covered grows with it.
struct ThrottleCase {
    const char* name;
    float seconds;
    float minSpeed, maxSpeed;
    float minDistance;

    // GoogleTest finds this by name and prints the case's name in its messages instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ThrottleCase& c, std::ostream* out) { *out << c.name; }
};

class CarThrottle : public CarControllerTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(CarThrottle, PicksUpSpeedLikeACar) {
    const ThrottleCase& c = GetParam();
    controller->controls.throttle = 1;
    // Each case starts from rest in its own scene, so the distance checked below is the whole run
    // from z = 0.
    run(c.seconds);
    EXPECT_GE(controller->speed(), c.minSpeed);
    EXPECT_LE(controller->speed(), c.maxSpeed);
    EXPECT_GE(car->transform().position().z, c.minDistance);
}

INSTANTIATE_TEST_SUITE_P(FromRest, CarThrottle,
                         ::testing::Values(ThrottleCase{"one_second", 1, 8, 10, 4},
                                           ThrottleCase{"two_seconds", 2, 17, 19, 17},
                                           ThrottleCase{"three_seconds", 3, 25, 28, 38},
                                           ThrottleCase{"ten_seconds", 10, 29, 31, 200}),
                         test::caseNames());

// Full lock at a steady speed (throttle held): how far the heading swings in a second.
struct TurnCase {
    const char* name;
    float speed;
    float minDegrees, maxDegrees;

    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class CarTurn : public CarControllerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CarTurn, TurnsVisiblyAtEachSpeed) {
    const TurnCase& c = GetParam();
    // The body is given its speed outright, which spares the case a run-up whose length would
    // depend on the speed.
    body->setVelocity({0, 0, c.speed});
    controller->controls = {0, 0, 1, false};
    controller->tuning.coastDeceleration = 0;  // hold the speed the case is about
    run(1);
    const Vec3 heading = car->transform().forward();
    // With x first and z second the angle is 0 along +Z and grows towards +X, so a right turn is
    // positive. It jumps to negative past 180 degrees, and the largest bound, 115, stays well
    // below that.
    const float degrees = std::atan2(heading.x, heading.z) * eng::kRad2Deg;
    EXPECT_GE(degrees, c.minDegrees);
    EXPECT_LE(degrees, c.maxDegrees);
}

INSTANTIATE_TEST_SUITE_P(FullLock, CarTurn,
                         ::testing::Values(TurnCase{"walking_pace", 2, 40, 90}, TurnCase{"town_speed", 17, 85, 115},
                                           TurnCase{"top_speed", 30, 75, 95}),
                         test::caseNames());

// Low steps met at a slant, as a car leaving the road meets the sidewalk: it rides up and drives on.
struct StepCase {
    const char* name;
    float height;

    friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

class CarOverAStep : public CarControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CarOverAStep, IsNotStoppedByIt) {
    eng::Object* step = scene->createObject("step");
    // The box is placed by its centre, so half its height puts the underside at ground level and
    // the top at the full height: 0.3 high means a centre at 0.15.
    step->transform().setPosition({0, GetParam().height / 2, 12});
    step->addComponent<eng::BoxCollider>(Vec3{40, GetParam().height, 40});
    // Turned 20 degrees about the vertical, so the car does not run square to the step's sides.
    car->transform().setEulerAngles({0, 20, 0});
    controller->controls.throttle = 1;
    run(4);
    EXPECT_GT(car->transform().position().z, 30) << "up onto it and on across it";
    EXPECT_GT(controller->speed(), 15);
}

INSTANTIATE_TEST_SUITE_P(LowSteps, CarOverAStep,
                         ::testing::Values(StepCase{"the_citys_kerb", 0.15f}, StepCase{"a_higher_step", 0.3f}),
                         test::caseNames());

TEST_F(CarControllerTest, ADisabledControllerLeavesTheBodyToPhysics) {
    controller->controls.throttle = 1;
    run(1);
    controller->setEnabled(false);
    // With gravity off and the controller disabled, 5 units a second for half a second lifts the
    // car by 2.5. Setting the velocity also wipes out the forward speed gained before.
    body->setUseGravity(false);
    body->setVelocity({0, 5, 0});
    run(0.5f);
    EXPECT_NEAR(car->transform().position().y, 0.6f + 2.5f, 0.1f) << "nothing holds it to the road";
    // The throttle was never released, so the car picks up speed again once it is enabled and back
    // on the ground.
    controller->setEnabled(true);
    body->setUseGravity(true);
    run(3);
    EXPECT_NEAR(car->transform().position().y, 0.6f, 0.05f) << "back on the road, driving again";
    EXPECT_GT(controller->speed(), 5);
}

TEST_F(CarControllerTest, ATiltedCarRightsItselfOnTheRoad) {
    // Rolled and pitched together, so righting only one of the two would fail the check.
    car->transform().setEulerAngles({-30, 0, -45});  // as a flight left it
    run(3);
    EXPECT_TRUE(eng::approximately(car->transform().up(), Vec3::up(), 2e-2f)) << car->transform().up();
}

TEST_F(CarControllerTest, TheControlsCanvasPedalsWriteTheControlsAndLetGoWhenHidden) {
    eng::Object* canvas = buildVehicleControls(*scene, *controller, "RCCCanvas");
    // Looks a pedal up by its object name and uses the result unchecked, so the name has to match
    // a child of the canvas exactly.
    const auto button = [&](const char* name) { return canvas->findChild(name)->getComponent<eng::Button>(); };
    ASSERT_NE(canvas->findChild("press(throttle)"), nullptr);
    button("press(throttle)")->pointerDown();
    button("press(right)")->pointerDown();
    // No frame is stepped between the presses and these checks: a pedal writes its control as soon
    // as it is pressed.
    EXPECT_EQ(controller->controls.throttle, 1);
    EXPECT_EQ(controller->controls.steer, 1);
    button("press(left)")->pointerDown();
    EXPECT_EQ(controller->controls.steer, 0) << "both ways at once cancel out";
    // Left is still held, so letting go of right leaves -1 and not 0.
    button("press(right)")->pointerUp();
    EXPECT_EQ(controller->controls.steer, -1);
    button("press(handbrake)")->pointerDown();
    button("press(brake)")->pointerDown();
    EXPECT_TRUE(controller->controls.handbrake);
    EXPECT_EQ(controller->controls.brake, 1);

    // Throttle, left, brake and handbrake are all still held, with no pointerUp sent. Hiding the
    // canvas has to let go of them, or the car would keep driving with no pedal on screen to
    // release.
    canvas->setActive(false);
    EXPECT_EQ(controller->controls.throttle, 0);
    EXPECT_EQ(controller->controls.brake, 0);
    EXPECT_EQ(controller->controls.steer, 0);
    EXPECT_FALSE(controller->controls.handbrake);

    canvas->setActive(true);
    // A new press is needed after the canvas returns, and it has to work as it did before the
    // hiding.
    button("press(throttle)")->pointerDown();
    run(1);
    EXPECT_GT(controller->speed(), 5) << "driven by its pedal";
}

}  // namespace
}  // namespace plat
