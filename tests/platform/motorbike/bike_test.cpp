/*
 * Rides a motorbike over flat ground under real physics and checks its speed, the lean of its
 * rider and the camera that follows it. The fixture builds the bike with a rider as its child and
 * a separate camera object that targets it. Tests set the controls, run some seconds and read the
 * results from the controller and the transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "platform/motorbike/bike_camera.h"
#include "platform/motorbike/bike_controller.h"
#include "support/live_scene.h"
#include "support/static_ground.h"

namespace plat {
namespace {

using eng::Vec3;

struct BikeTest : ::testing::Test {
    eng::Runtime runtime;
    eng::Scene* scene = nullptr;
    eng::Object* bike = nullptr;
    eng::Object* rider = nullptr;
    BikeController* controller = nullptr;
    eng::Object* camera = nullptr;
    BikeCamera* chase = nullptr;

    void SetUp() override {
        scene = &test::liveEmptyScene(runtime, "Road");
        test::staticGround(*scene, 400);

        bike = scene->createObject("bike");
        bike->transform().setPosition({0, 0.5f, 0});
        bike->addComponent<eng::CapsuleCollider>(0.4f, 2.0f)->setCenter({0, 0.1f, 0});
        bike->addComponent<eng::RigidBody>()->setMass(200);
        rider = scene->createObject("rider", bike);
        controller = bike->addComponent<BikeController>();
        // The controller leans this child, so the lean can be read from the rider's local
        // rotation, apart from the bike's own.
        controller->leanPivot = rider;

        camera = scene->createObject("Main Camera");
        camera->transform().setPosition({0, 10, -30});
        chase = camera->addComponent<BikeCamera>();
        chase->target = bike;
        // Half a second for the bike to come to rest on the ground before a test reads its speed.
        runtime.step(30);
    }
    // Steps 60 frames a second. Adding 0.5 rounds to the nearest frame, as the cast alone would
    // turn 5.9999 into 5.
    void run(float seconds) { runtime.step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(BikeTest, SpeedGrowsWithThrottleAndIsReadInUnitsPerSecond) {
    EXPECT_NEAR(controller->speed(), 0, 0.05f);
    controller->controls.throttle = 1;
    float last = controller->speed();
    for (int second = 0; second < 3; ++second) {
        run(1);
        EXPECT_GT(controller->speed(), last + 5) << "second " << second;
        last = controller->speed();
    }
    EXPECT_NEAR(controller->speed(), 3 * BikeController::kBikeTuning.acceleration, 1.0f);
    // The bike is not steered and runs along +Z, so the change in z over one second can be
    // compared with the speed directly.
    const float before = bike->transform().position().z;
    run(1);
    EXPECT_NEAR(bike->transform().position().z - before, controller->speed(), 2.0f) << "units per second indeed";
}

TEST_F(BikeTest, TheRiderLeansIntoTheTurnAndStandsUpAgain) {
    controller->controls = {1, 0, 0, false};
    // Gathers speed first, so that the steering below acts on a moving bike.
    run(2);
    controller->controls.steer = 1;
    run(1);
    EXPECT_LT(controller->lean(), -15) << "turning right, leaning right";
    // Euler angles read from 0 to 360 while the lean is signed: a lean of -20 shows as 340.
    EXPECT_NEAR(rider->transform().localEulerAngles().z, 360 + controller->lean(), 1e-2f);
    EXPECT_GT(bike->transform().forward().x, 0.2f);
    controller->controls.steer = 0;
    run(1);
    EXPECT_NEAR(controller->lean(), 0, 1);
}

TEST_F(BikeTest, TheChaseCameraFollowsBehindAndAboveWhileEnabledOnly) {
    controller->controls.throttle = 1;
    run(3);
    EXPECT_GT(eng::distance(camera->transform().position(), bike->transform().position()), chase->distance)
        << "at speed it trails a little further back";
    controller->controls = {0, 0, 0, true};
    run(4);
    const Vec3 behind =
        bike->transform().position() - bike->transform().forward() * chase->distance + Vec3{0, chase->height, 0};
    EXPECT_LT(eng::distance(camera->transform().position(), behind), 0.05f) << "settled behind and above the bike";
    // The camera aims at a point lookHeight above the bike's origin, so the expected direction is
    // taken to that point.
    const Vec3 look =
        eng::normalized(bike->transform().position() + Vec3{0, chase->lookHeight, 0} - camera->transform().position());
    EXPECT_TRUE(eng::approximately(camera->transform().forward(), look, 1e-3f)) << "looking at it";

    chase->setEnabled(false);
    const Vec3 parked = camera->transform().position();
    run(1);
    EXPECT_EQ(camera->transform().position(), parked) << "switched off, the camera stays where it is";
}

TEST_F(BikeTest, WhenTheBikeOrItsRiderIsDestroyedTheCameraAndTheControllerCarryOnWithout) {
    scene->destroy(rider);
    // The rider goes first and the bike rides on steering, so the controller has to work without a
    // pivot. The pivot must be checked before the bike is destroyed, because the controller goes
    // with it.
    controller->controls.steer = 1;
    run(1);
    EXPECT_EQ(controller->leanPivot, nullptr);
    scene->destroy(bike);
    // One frame for the bike to be gone before the camera's resting place is noted.
    runtime.step();
    const Vec3 parked = camera->transform().position();
    run(1);
    EXPECT_EQ(chase->target, nullptr);
    EXPECT_EQ(camera->transform().position(), parked);
}

}  // namespace
}  // namespace plat
