/*
 * Checks that a wheel turns by an angle that depends on the bike's speed alone, a fixed amount per
 * frame however long the frame lasts. A bike with a set velocity carries the wheel, whose
 * component reads the speed from the bike's controller, and the rotation is compared before and
 * after every frame. A wheel with no controller must stay still.
 */
#include "game/player/transformback_tire.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/physics/rigid_body.h"
#include "platform/motorbike/bike_controller.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace {

using eng::Vec3;

// A bike coasting at a set speed with nothing to slow it, and a wheel hub on it.
struct SpinningWheel {
    const char* name;
    float speed;
    double frameSeconds;
    // The expected turn is a fifth of the speed in degrees, 20 giving 4 and 5 giving 1. It stays 4
    // for frames of 1/60, 1/30 and 0.1 seconds.
    float degreesPerFrame;
};

struct SpinningWheelCase : ::testing::TestWithParam<SpinningWheel> {
    eng::Runtime runtime;
    // The scene reference is made from the runtime, so the runtime has to be declared first.
    eng::Scene& scene = test::liveEmptyScene(runtime, "Road");
};

TEST_P(SpinningWheelCase, TurnsAboutItsAxleByTheSpeedTimesTheStepWhateverTheFrameTook) {
    const SpinningWheel& c = GetParam();
    eng::Object* bike = scene.createObject("bike");
    auto* body = bike->addComponent<eng::RigidBody>();
    // Gravity would add to the velocity while frames run and change the speed under test.
    body->setUseGravity(false);
    auto* controller = bike->addComponent<plat::BikeController>();
    controller->setEnabled(false);  // no rider: the speed stays as set
    body->setVelocity({0, 0, c.speed});
    eng::Object* wheel = scene.createObject("wheel_front", bike);
    wheel->addComponent<Transformback_Tire>()->bikeScript = controller;
    // The disabled controller must still report the body's speed, or the wheel would read a wrong
    // value and the angles below would prove nothing.
    ASSERT_NEAR(controller->speed(), c.speed, 1e-4f);

    for (int frame = 0; frame < 5; ++frame) {
        const eng::Quat before = wheel->transform().localRotation();
        runtime.runFrame(c.frameSeconds, c.frameSeconds);
        const eng::Quat after = wheel->transform().localRotation();
        EXPECT_NEAR(eng::angleBetween(before, after), c.degreesPerFrame, 1e-2f) << "frame " << frame;
        // The angle above has no sign, so this check adds direction and axis. Multiplying on the
        // right applies the turn in the wheel's own frame, which matters once it has already
        // turned.
        EXPECT_TRUE(eng::approximately(after, before * eng::fromEuler({c.degreesPerFrame, 0, 0})))
            << "about its own X axis, forwards for a bike going forwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpinningWheelCase,
                         ::testing::Values(SpinningWheel{"Standing", 0, 1.0 / 60, 0},
                                           SpinningWheel{"At20AtSixtyFramesASecond", 20, 1.0 / 60, 4},
                                           SpinningWheel{"At20AtThirtyFramesASecond", 20, 1.0 / 30, 4},
                                           SpinningWheel{"At20InALongFrame", 20, 0.1, 4},
                                           SpinningWheel{"At5", 5, 1.0 / 60, 1}),
                         test::caseNames());

TEST(TransformbackTireTest, AWheelWithoutItsBikeStaysStill) {
    eng::Runtime runtime;
    eng::Scene& scene = test::liveEmptyScene(runtime, "Road");
    eng::Object* wheel = scene.createObject("wheel_back");
    // The controller reference is left unset, and the component has to get through its frames
    // without it.
    wheel->addComponent<Transformback_Tire>();
    runtime.step(3);
    EXPECT_TRUE(eng::approximately(wheel->transform().localRotation(), eng::Quat()));
}

}  // namespace
