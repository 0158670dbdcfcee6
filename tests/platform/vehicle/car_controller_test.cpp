#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/pedal_controls.h"
#include "support/live_scene.h"
#include "support/static_ground.h"

namespace plat {
namespace {

using eng::Vec3;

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
        car->transform().setPosition({0, 0.6f, 0});
        car->addComponent<eng::BoxCollider>(Vec3{2, 1.2f, 4});
        body = car->addComponent<eng::RigidBody>();
        body->setMass(1200);
        controller = car->addComponent<CarController>();
        runtime.step(30);  // settle on the road
    }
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

    controller->canControl = false;
    run(1);
    EXPECT_LT(controller->speed(), controller->tuning.acceleration - 1) << "control taken away, it rolls to a stop";
}

TEST_F(CarControllerTest, SteeringRightTurnsTheCarRightAndItFollowsItsNose) {
    controller->controls = {1, 0, 1, false};
    run(2);
    const Vec3 heading = car->transform().forward();
    EXPECT_GT(heading.x, 0.3f) << "turned towards +X, the right of +Z";
    const Vec3 v = body->velocity();
    EXPECT_GT(eng::dot(eng::normalized(v), heading), 0.97f) << "no skating sideways";
    EXPECT_TRUE(eng::approximately(car->transform().up(), Vec3::up(), 1e-2f)) << "upright";
}

TEST_F(CarControllerTest, ADisabledControllerLeavesTheBodyToPhysics) {
    controller->controls.throttle = 1;
    run(1);
    controller->setEnabled(false);
    body->setUseGravity(false);
    body->setVelocity({0, 5, 0});
    run(0.5f);
    EXPECT_NEAR(car->transform().position().y, 0.6f + 2.5f, 0.1f) << "nothing holds it to the road";
    controller->setEnabled(true);
    body->setUseGravity(true);
    run(3);
    EXPECT_NEAR(car->transform().position().y, 0.6f, 0.05f) << "back on the road, driving again";
    EXPECT_GT(controller->speed(), 5);
}

TEST_F(CarControllerTest, ATiltedCarRightsItselfOnTheRoad) {
    car->transform().setEulerAngles({-30, 0, -45});  // as a flight left it
    run(3);
    EXPECT_TRUE(eng::approximately(car->transform().up(), Vec3::up(), 2e-2f)) << car->transform().up();
}

TEST_F(CarControllerTest, TheControlsCanvasPedalsWriteTheControlsAndLetGoWhenHidden) {
    eng::Object* canvas = buildVehicleControls(*scene, *controller, "RCCCanvas");
    const auto button = [&](const char* name) { return canvas->findChild(name)->getComponent<eng::Button>(); };
    ASSERT_NE(canvas->findChild("press(throttle)"), nullptr);
    button("press(throttle)")->pointerDown();
    button("press(right)")->pointerDown();
    EXPECT_EQ(controller->controls.throttle, 1);
    EXPECT_EQ(controller->controls.steer, 1);
    button("press(left)")->pointerDown();
    EXPECT_EQ(controller->controls.steer, 0) << "both ways at once cancel out";
    button("press(right)")->pointerUp();
    EXPECT_EQ(controller->controls.steer, -1);
    button("press(handbrake)")->pointerDown();
    button("press(brake)")->pointerDown();
    EXPECT_TRUE(controller->controls.handbrake);
    EXPECT_EQ(controller->controls.brake, 1);

    canvas->setActive(false);
    EXPECT_EQ(controller->controls.throttle, 0);
    EXPECT_EQ(controller->controls.brake, 0);
    EXPECT_EQ(controller->controls.steer, 0);
    EXPECT_FALSE(controller->controls.handbrake);

    canvas->setActive(true);
    button("press(throttle)")->pointerDown();
    run(1);
    EXPECT_GT(controller->speed(), 5) << "driven by its pedal";
}

}  // namespace
}  // namespace plat
