/*
 * Checks how rigid bodies move, from free fall, forces and friction to pausing, hiding and
 * reshaping, against values worked out by hand. Time passes in frames of 1/60 s while physics
 * advances in steps of 0.02 s, so 60 frames hold 50 steps and some frames hold none. A test builds
 * bodies, changes them through components or transforms, runs frames and reads the result back
 * from the transform, the velocity or a ray.
 */
#include <gtest/gtest.h>

#include "engine/device/log.h"
#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace eng {
namespace {

using RigidBodyTest = test::PhysicsFixture;

TEST_F(RigidBodyTest, ABallDroppedWithGravityLandsOnTheGroundAndRestsThere) {
    ground();
    Object* b = ball("ball", {0, 5, 0});
    run(0.5f);
    EXPECT_LT(b->transform().position().y, 4.0f) << "it falls";
    EXPECT_LT(b->getComponent<RigidBody>()->velocity().y, -3.0f);
    run(3);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f) << "a ball of radius 0.5 rests on the floor at y = 0";
    EXPECT_NEAR(length(b->getComponent<RigidBody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, FreeFallFollowsGravityStepByStep) {
    Object* b = ball("ball", {0, 100, 0});
    run(1);
    // 50 steps of 0.02 s under -9.81: semi-implicit Euler gives v = -9.81 and y = 100 - 9.81 * 0.02^2 * (1 + ... + 50).
    EXPECT_NEAR(b->getComponent<RigidBody>()->velocity().y, -9.81f, 1e-3f);
    // 1275 is 50 * 51 / 2, which gives y = 94.997. The textbook g * t^2 / 2 would give 95.095,
    // well outside the tolerance, so the check depends on the step length and on how the steps are
    // added up.
    EXPECT_NEAR(b->transform().position().y, 100 - 9.81f * 0.0004f * 1275, 1e-2f);
}

TEST_F(RigidBodyTest, NewGravityReachesABallAsleepOnTheGround) {
    ground();
    Object* b = ball("ball", {0, 0.5f, 0});
    run(4);  // long enough for Bullet to put it to sleep
    // Bullet does not move a sleeping body, so the new gravity has to wake the ball; otherwise it
    // would stay at y = 0.5.
    PhysicsWorld::of(runtime).setGravity({0, 9.81f, 0});
    run(0.5f);
    EXPECT_GT(b->transform().position().y, 1.0f) << "it falls upwards";
}

TEST_F(RigidBodyTest, GravityOffKeepsABodyInPlace) {
    Object* b = ball("ball", {1, 5, 2});
    b->getComponent<RigidBody>()->setUseGravity(false);
    run(2);
    EXPECT_EQ(b->transform().position(), (Vec3{1, 5, 2}));
    b->getComponent<RigidBody>()->setUseGravity(true);
    run(0.5f);
    EXPECT_LT(b->transform().position().y, 4.0f) << "gravity back on: it falls from where it hung";
}

TEST_F(RigidBodyTest, AnImpulseOfTenOnOneKilogramGivesTenUnitsPerSecond) {
    Object* b = ball("ball", {0, 0, 0});
    auto* body = b->getComponent<RigidBody>();
    body->setUseGravity(false);
    body->addForce({0, 10, 0}, ForceMode::Impulse);
    // Read before a step has run, so the impulse has to change the velocity during the call, by 10
    // / 1 kg, the mass a new body starts with.
    EXPECT_EQ(body->velocity(), (Vec3{0, 10, 0})) << "an impulse shows at once";
    run(1);
    EXPECT_TRUE(approximately(body->velocity(), {0, 10, 0}, 1e-4f));
    EXPECT_NEAR(b->transform().position().y, 10, 1e-3f);
}

TEST_F(RigidBodyTest, ForceModesScaleWithMassAsTheyShould) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        float expectedSpeed;  // after one second, 4 kg, no gravity
    };
    // Mass divides the push in Impulse, 8 / 4 = 2, and in Force, 200 / 4 * 0.02 = 1, but not in
    // VelocityChange, 8, or Acceleration, 50 * 0.02 = 1. Force and Acceleration act for one step
    // and are then used up; lasting the whole second they would give 50.
    const Case cases[] = {
        {ForceMode::Impulse, {8, 0, 0}, 2},
        {ForceMode::VelocityChange, {8, 0, 0}, 8},
        {ForceMode::Force, {4 * 50, 0, 0}, 1},  // one step of 200 N on 4 kg: 50 m/s^2 for 0.02 s
        {ForceMode::Acceleration, {50, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Object* b = ball("ball", {0, 0, 0});
        auto* body = b->getComponent<RigidBody>();
        body->setUseGravity(false);
        body->setMass(4);
        body->addForce(c.push, c.mode);
        run(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        scene->destroy(b);
        runtime.step();
    }
}

TEST_F(RigidBodyTest, KinematicBodiesFollowTheirTransformAndIgnoreGravityAndForces) {
    Object* k = box("lift", {0, 2, 0}, {1, 1, 1}, true);
    auto* body = k->getComponent<RigidBody>();
    body->addForce({0, 100, 0}, ForceMode::Impulse);
    run(1);
    EXPECT_EQ(k->transform().position(), (Vec3{0, 2, 0}));
    k->transform().setPosition({3, 4, 5});
    run(0.1f);
    EXPECT_EQ(k->transform().position(), (Vec3{3, 4, 5}));
    // The transform would look right even if the body had stayed behind, so a ray asks Bullet. It
    // meets the top of the 1 unit box at 4 + 0.5 = 4.5.
    const auto hit = PhysicsWorld::of(runtime).raycast({3, 10, 5}, Vec3::down(), 20);
    ASSERT_TRUE(hit.has_value()) << "the body moved with its transform";
    EXPECT_EQ(hit->object, k);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-3f);
}

TEST_F(RigidBodyTest, AKinematicBodyMovedByGameCodePushesADynamicOneAside) {
    ground();
    Object* pusher = box("pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
    Object* crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, false);
    // The pusher travels 6 units. The 2 unit gap between the faces is closed after 40 frames, and
    // the rest of the way shoves the crate.
    for (int frame = 0; frame < 120; ++frame) {
        pusher->transform().translate({0.05f, 0, 0}, Space::World);
        runtime.step();
    }
    EXPECT_GT(crate->transform().position().x, 1.5f) << "the crate was shoved along +X";
}

TEST_F(RigidBodyTest, PlacementSetByGameCodeMovesADynamicBodyAndKeepsItsVelocity) {
    Object* b = ball("ball", {0, 0, 0});
    auto* body = b->getComponent<RigidBody>();
    body->setUseGravity(false);
    body->setVelocity({2, 0, 0});
    run(0.5f);
    b->transform().setPosition({0, 50, 0});
    b->transform().setRotation(fromEuler({0, 90, 0}));
    int steps = 0;
    // Three frames last 0.05 s, which is two or three physics steps depending on the time carried
    // over, so the steps are counted and not assumed. With three of them x comes to 2 * 0.02 * 3 =
    // 0.12.
    const eng::Connection stepping = runtime.fixedStep.connect([&steps](float) { ++steps; });
    runtime.step(3);
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(b->transform().position().y, 50, 1e-4f);
    EXPECT_NEAR(b->transform().position().x, 2 * 0.02f * steps, 1e-4f);
    EXPECT_TRUE(approximately(b->transform().rotation(), fromEuler({0, 90, 0})));
    EXPECT_TRUE(approximately(body->velocity(), {2, 0, 0}));
}

TEST_F(RigidBodyTest, TranslatingEveryFrameInFlightMovesTheBodyByExactlyThoseSteps) {
    Object* b = ball("plane", {0, 30, 0});
    b->getComponent<RigidBody>()->setUseGravity(false);
    // Some of these moves are made in frames without a physics step, and they have to add up all
    // the same: 60 * 0.2 = 12 units up and 60 * 1 = 60 along Z.
    for (int frame = 0; frame < 60; ++frame) {
        b->transform().translate({0, 0.2f, 1.0f});
        runtime.step();
    }
    EXPECT_TRUE(approximately(b->transform().position(), {0, 30 + 12, 60}, 1e-3f));
}

TEST_F(RigidBodyTest, NothingMovesWhileTheTimeScaleIsZero) {
    ground();
    Object* b = ball("ball", {0, 5, 0});
    Object* k = box("car", {10, 0.5f, 0}, {1, 1, 1}, true);
    run(0.2f);
    const Vec3 before = b->transform().position();
    // run(2) still goes through its 120 frames, but with no game time passing there is no step to
    // use the new velocity.
    runtime.clock().setTimeScale(0);
    b->getComponent<RigidBody>()->setVelocity({5, 5, 5});
    run(2);
    EXPECT_EQ(b->transform().position(), before);
    runtime.clock().setTimeScale(1);
    runtime.step();
    EXPECT_NE(b->transform().position(), before) << "the velocity set while paused applies once time runs";
    EXPECT_EQ(k->transform().position(), (Vec3{10, 0.5f, 0}));
}

TEST_F(RigidBodyTest, ARigidBodyAddedToAFreshlyDetachedPartFallsFromTheNextStep) {
    Object* wreck = scene->createObject("wreck");
    wreck->transform().setPosition({0, 10, 0});
    Object* door = scene->createObject("door", wreck);
    door->transform().setLocalPosition({1, 0, 0});
    door->addComponent<BoxCollider>(Vec3{0.1f, 1, 1});
    runtime.step(3);
    EXPECT_EQ(door->transform().position(), (Vec3{1, 10, 0})) << "a static part stays put";

    door->detach();
    auto* body = door->addComponent<RigidBody>();
    // On 1 kg this gives 3 units per second along X and 5 up. After one second x is 1 + 3 = 4 and
    // the vertical speed 5 - 9.81 = -4.81.
    body->addForce({3, 5, 0}, ForceMode::Impulse);
    EXPECT_EQ(door->transform().position(), (Vec3{1, 10, 0}));
    runtime.step(60);
    EXPECT_GT(door->transform().position().x, 3.5f);
    EXPECT_LT(body->velocity().y, -4.0f) << "rose and falls again";

    Object* bare = scene->createObject("bare part");
    bare->transform().setPosition({0, 3, 0});
    bare->addComponent<RigidBody>();
    run(0.5f);
    EXPECT_LT(bare->transform().position().y, 2.0f) << "a body without colliders falls too";
}

TEST_F(RigidBodyTest, DestroyingOrHidingAnObjectTakesItsBodyOutOfTheWorldInTheSameFrame) {
    PhysicsWorld& world = PhysicsWorld::of(runtime);
    Object* block = box("block", {0, 0, 0}, {2, 2, 2}, true);
    runtime.step();
    EXPECT_TRUE(world.raycast({0, 5, 0}, Vec3::down(), 10).has_value());
    const std::size_t bodies = world.bodyCount();

    block->setActive(false);
    EXPECT_EQ(world.bodyCount(), bodies - 1) << "hidden at once";
    block->setActive(true);
    runtime.step();
    EXPECT_TRUE(world.raycast({0, 5, 0}, Vec3::down(), 10).has_value()) << "shown again, it is back";

    // Unlike hiding, which is checked at once, destroying is given a frame before the count.
    scene->destroy(block);
    runtime.step();
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    EXPECT_FALSE(world.raycast({0, 5, 0}, Vec3::down(), 10).has_value());
}

TEST_F(RigidBodyTest, ChangesOfScaleAndSizeReshapeTheBody) {
    Object* post = scene->createObject("post");
    auto* box = post->addComponent<BoxCollider>(Vec3{1, 1, 1});
    runtime.step();
    PhysicsWorld& world = PhysicsWorld::of(runtime);
    EXPECT_NEAR(world.raycast({0, 10, 0}, Vec3::down(), 20)->point.y, 0.5f, 1e-3f);
    post->transform().setLocalScale({1, 4, 1});
    runtime.step(2);
    EXPECT_NEAR(world.raycast({0, 10, 0}, Vec3::down(), 20)->point.y, 2.0f, 1e-3f);
    box->setSize({1, 2, 1});
    // Size and centre are in local units and the scale applies to both, so the top is now at (1 +
    // 2 / 2) * 4 = 8. Before, the scale alone gave 0.5 * 4 = 2.
    box->setCenter({0, 1, 0});
    runtime.step(2);
    EXPECT_NEAR(world.raycast({0, 10, 0}, Vec3::down(), 20)->point.y, 8.0f, 1e-3f);
}

TEST_F(RigidBodyTest, MisuseIsRefusedWithALogLine) {
    LogCapture log(runtime.log());
    Object* b = ball("ball", {0, 0, 0});
    auto* body = b->getComponent<RigidBody>();
    // A refused value leaves the old one in place: the mass stays 1 and, below, the radius 0.5.
    // The log lines are compared whole and in order, so rewording a message breaks this test.
    body->setMass(0);
    body->setMass(-3);
    EXPECT_EQ(body->mass(), 1.0f);
    b->getComponent<SphereCollider>()->setRadius(-1);
    EXPECT_EQ(b->getComponent<SphereCollider>()->radius(), 0.5f);
    b->addComponent<RigidBody>();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "RigidBody on 'ball': mass must be above 0, not 0",
                               "RigidBody on 'ball': mass must be above 0, not -3",
                               "SphereCollider on 'ball': radius must be above 0, not -1",
                               "Object 'ball' already has a rigid body; the second one is ignored",
                           }));
}

TEST_F(RigidBodyTest, FrozenRotationKeepsABoxUprightWhenItIsKnockedSideways) {
    ground();
    Object* crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, false);
    auto* body = crate->getComponent<RigidBody>();
    body->setConstraints(Freeze::RotationX | Freeze::RotationZ);
    runtime.step();
    body->setAngularVelocity({5, 0, 5});
    // The push along Z shows that freezing the rotation leaves the body free to slide.
    body->addForce({0, 0, 8}, ForceMode::VelocityChange);
    run(1);
    EXPECT_TRUE(approximately(crate->transform().up(), Vec3::up(), 1e-3f)) << "it may turn about Y, never tip";
    EXPECT_GT(crate->transform().position().z, 1.0f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

using FrictionTest = test::PhysicsFixture;

TEST_F(FrictionTest, ABoxSentSlidingStopsOnRoughGroundAndKeepsGoingOnIce) {
    struct Case {
        float friction;
        float minDistance, maxDistance;  // travelled in 2 s from 5 units per second
    };
    // Rubbing at 0.5 x 0.5 = 0.25 brakes at 0.25 g: it stops after 5^2 / (2 * 0.25 * 9.81) = 5.1 units.
    for (const Case c : {Case{0.5f, 4.5f, 5.7f}, Case{0, 9.9f, 10.1f}}) {
        Object* floor = ground();
        Object* crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, false);
        // The friction of the two surfaces is multiplied, so 0 on the crate makes ice whatever the
        // ground has. With no braking it covers 5 * 2 = 10 units.
        crate->getComponent<BoxCollider>()->setFriction(c.friction);
        // Braking at the base would otherwise tend to tip the box, and the distance would no
        // longer be that of plain sliding.
        crate->getComponent<RigidBody>()->setConstraints(Freeze::Rotation);
        run(0.5f);
        crate->getComponent<RigidBody>()->setVelocity({0, 0, 5});
        const float from = crate->transform().position().z;
        run(2);
        const float travelled = crate->transform().position().z - from;
        EXPECT_GT(travelled, c.minDistance) << c.friction;
        EXPECT_LT(travelled, c.maxDistance) << c.friction;
        scene->destroy(crate);
        scene->destroy(floor);
        runtime.step();
    }
}

}  // namespace
}  // namespace eng
