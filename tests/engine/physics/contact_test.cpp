/*
 * Checks which contacts the physics world reports, to whom and in what order, and what raycasts
 * hit. A test builds objects, attaches recorders, runs frames and compares the shared journal with
 * the expected text. The journal keeps the order of the callbacks, which the tests expect to
 * follow the order in which the objects were made, so swapping two creation lines changes the
 * result. take() empties the journal, which lets one test look at several phases in turn.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;
using test::ContactRecorder;

struct ContactTest : test::PhysicsFixture {
    /// A box moved by its transform only, as the traffic moves its cars.
    Object* kinematicCar(const std::string& name, Vec3 at) { return box(name, at, {2, 1.5f, 4}, true); }
    /// A dynamic ball without gravity, flying at `velocity`.
    Object* rocket(Vec3 at, Vec3 velocity) {
        Object* r = ball("rocket", at, 0.2f);
        auto* body = r->getComponent<RigidBody>();
        body->setUseGravity(false);
        body->setVelocity(velocity);
        return r;
    }
};

// The ball's underside falls 2.5 units and arrives at about sqrt(2 * 9.81 * 2.5) = 7 units per
// second, above the bound of 5. The resting contact that follows must add no second entry.
TEST_F(ContactTest, ABallLandingOnTheGroundReportsOnceToBothSides) {
    record(ground());
    ContactRecorder* ballSide = record(ball("ball", {0, 3, 0}));
    run(2);
    EXPECT_EQ(take(), (Journal{"ground collision:ball", "ball collision:ground"}))
        << "one enter each, in the order the objects were made, however long it rests";

    ASSERT_EQ(ballSide->collisions.size(), 1u);
    const Collision& c = ballSide->collisions.front();
    EXPECT_EQ(c.collider, c.object->getComponent<BoxCollider>());
    EXPECT_EQ(c.rigidBody, nullptr) << "the ground is static";
    EXPECT_LT(c.relativeVelocity.y, -5.0f) << "the ball came down fast";
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_TRUE(approximately(c.contacts.front().normal, Vec3::up(), 1e-3f)) << "from the ground towards the ball";
    EXPECT_NEAR(c.contacts.front().point.y, 0, 0.1f);
}

// The paths cross after half a second: by then the car has covered the 5 units to x = 0 and the
// rocket could have covered 20. It meets the near face at z = 18 a little earlier, when the car's
// 2 unit width already spans x = 0.
TEST_F(ContactTest, ARocketFiredAtAMovingTrafficCarRaisesACollisionOnBothSides) {
    Object* car = kinematicCar("car", {-5, 1, 20});
    record(car);
    record(rocket({0, 1, 0}, {0, 0, 40}));
    for (int frame = 0; frame < 60 && journal.empty(); ++frame) {
        car->transform().translate({10.0f / 60, 0, 0}, Space::World);  // crossing at 10 units per second
        runtime.step();
    }
    EXPECT_EQ(take(), (Journal{"car collision:rocket", "rocket collision:car"}));
}

// The steps would put the rocket's centre at z = 8 and then at 12, and with a radius of 0.2 it
// touches the wall, 9.9 to 10.1, at neither place. Testing the end positions alone would miss the
// hit.
TEST_F(ContactTest, AFastRocketDoesNotPassThroughAThinWall) {
    Object* wall = scene->createObject("wall");
    wall->transform().setPosition({0, 0, 10});
    wall->addComponent<BoxCollider>(Vec3{10, 10, 0.2f});
    record(wall);
    Object* r = rocket({0, 0, 0}, {0, 0, 200});  // 4 units a step against a 0.2 unit wall
    run(0.5f);
    EXPECT_EQ(take(), (Journal{"wall collision:rocket"}));
    EXPECT_LT(r->transform().position().z, 10.0f);
}

// At 0.25 units a frame the player's front reaches the zone at z = 8 after 30 frames, its back
// leaves at z = 12 after 50, and it ends at z = 15.
TEST_F(ContactTest, ATriggerEnteredByAKinematicPlayerReportsIt) {
    Object* zone = scene->createObject("fail zone");
    zone->transform().setPosition({0, 0, 10});
    zone->addComponent<BoxCollider>(Vec3{4, 4, 4})->setIsTrigger(true);
    record(zone);
    Object* player = box("player", {0, 0, 0}, {1, 2, 1}, true);
    record(player);
    for (int frame = 0; frame < 60; ++frame) {
        player->transform().translate({0, 0, 0.25f});
        runtime.step();
    }
    EXPECT_EQ(take(), (Journal{"fail zone trigger:player", "player trigger:fail zone"}))
        << "once on entering, though the player passed right through";
}

TEST_F(ContactTest, TriggersReportBodiesOfEveryKindButPushNothing) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (const Case c : {Case{"dynamic", false}, Case{"kinematic", true}}) {
        Object* zone = scene->createObject("zone");
        zone->addComponent<SphereCollider>(3.0f)->setIsTrigger(true);
        record(zone);
        Object* visitor = box(c.name, {0, 10, 0}, {1, 1, 1}, c.kinematic);
        // box() placed it at y = 10, from where a kinematic body would not fall into the zone.
        if (c.kinematic) visitor->transform().setPosition({0, 0, 0});
        run(1.5f);
        EXPECT_EQ(take(), (Journal{std::string("zone trigger:") + c.name}));
        if (!c.kinematic) {
            EXPECT_NEAR(visitor->getComponent<RigidBody>()->velocity().y, -9.81f * 1.5f, 0.1f) << "fell freely through";
        }
        scene->destroy(zone);
        scene->destroy(visitor);
        runtime.step();
    }
}

// Both cars cover 24 units, so they pass through each other and through the parked box at the
// origin, with their undersides level with the ground's top. None of these pairs has a dynamic
// body in it.
TEST_F(ContactTest, KinematicAndStaticBodiesMeetingEachOtherReportNothing) {
    record(ground());
    Object* parked = scene->createObject("parked");
    parked->addComponent<BoxCollider>(Vec3{2, 2, 2});
    record(parked);
    Object* car = kinematicCar("car", {-10, 0.75f, 0});
    Object* other = kinematicCar("other car", {10, 0.75f, 0});
    record(car);
    record(other);
    for (int frame = 0; frame < 120; ++frame) {
        car->transform().translate({0.2f, 0, 0}, Space::World);
        other->transform().translate({-0.2f, 0, 0}, Space::World);
        runtime.step();
    }
    EXPECT_EQ(take(), Journal{});
}

TEST_F(ContactTest, APairThatSeparatesCanReportAgainAndAHiddenObjectGetsNoCallback) {
    ContactRecorder* groundSide = record(ground());
    Object* b = ball("ball", {0, 2, 0});
    record(b);
    run(1.5f);
    EXPECT_EQ(take().size(), 2u);
    // The flight lasts about 2 * 8 / 9.81 = 1.6 s, so the ball is down again within the 2.5 s that
    // follow.
    b->getComponent<RigidBody>()->setVelocity({0, 8, 0});
    run(2.5f);
    EXPECT_EQ(take(), (Journal{"ground collision:ball", "ball collision:ground"})) << "thrown up by hand, landed again";

    groundSide->setEnabled(false);
    b->setActive(false);
    b->transform().setPosition({0, 2, 0});
    b->setActive(true);
    run(1.5f);
    EXPECT_EQ(take(), (Journal{"ball collision:ground"})) << "a disabled component hears nothing";
}

TEST_F(ContactTest, ACallbackMayHideWhatItHitAndAddBodiesThatSimulateFromTheNextStep) {
    // What the game does to a traffic car hit by a rocket: hide it, and throw a new part into the world.
    struct Smash : Component {
        Object* part = nullptr;
        void onCollisionEnter(const Collision& c) override {
            if (c.object->name() != "car") return;
            c.object->setActive(false);
            part = scene().createObject("part");
            part->transform().setPosition(c.object->transform().position() + Vec3{0, 3, 0});
            part->addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
            part->addComponent<RigidBody>()->addForce({0, 5, 0}, ForceMode::VelocityChange);
        }
    };
    Object* r = rocket({0, 0, 0}, {0, 0, 30});
    auto* smash = r->addComponent<Smash>();
    record(r);
    Object* car = kinematicCar("car", {0, 0, 10});
    record(car);
    // The rocket meets the car's face at z = 8 after about 0.26 s. That leaves the part 0.74 s, in
    // which it gets from y = 3 to 3 + 5 * 0.74 - 9.81 * 0.74^2 / 2 = 4.0.
    run(1);
    EXPECT_EQ(take(), (Journal{"rocket collision:car"}))
        << "the car, hidden by the rocket's callback first, hears nothing";
    EXPECT_FALSE(car->activeSelf());
    ASSERT_NE(smash->part, nullptr);
    EXPECT_GT(smash->part->transform().position().y, 3.5f);
    EXPECT_LT(smash->part->getComponent<RigidBody>()->velocity().y, 3.0f)
        << "thrown up at 5 units/s, slowed by gravity";
}

TEST_F(ContactTest, RaycastsFindTheNearestSolidColliderAndSkipTriggersAndTheIgnoredObject) {
    ground();
    Object* roof = scene->createObject("roof");
    roof->transform().setPosition({0, 5, 0});
    roof->addComponent<BoxCollider>(Vec3{4, 1, 4});
    Object* mist = scene->createObject("mist");
    mist->transform().setPosition({0, 8, 0});
    mist->addComponent<BoxCollider>(Vec3{4, 1, 4})->setIsTrigger(true);
    runtime.step();
    PhysicsWorld& world = PhysicsWorld::of(runtime);

    auto hit = world.raycast({0, 20, 0}, Vec3::down(), 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, roof);
    // The ray starts at y = 20 and the roof's top is at 5.5. The mist's top, at 8.5, is met
    // earlier and must not count.
    EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
    EXPECT_TRUE(approximately(hit->normal, Vec3::up()));
    hit = world.raycast({0, 20, 0}, Vec3::down(), 50, roof);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "ground");
    // Ten units reach down to y = 10, short of all three objects.
    EXPECT_FALSE(world.raycast({0, 20, 0}, Vec3::down(), 10));
    EXPECT_FALSE(world.raycast({0, 20, 0}, Vec3::zero(), 50));
}

TEST_F(ContactTest, AContactNamesTheColliderThatWasTouched) {
    Object* gate = scene->createObject("gate");
    auto* left = gate->addComponent<BoxCollider>(Vec3{1, 4, 1});
    // Both colliders sit on one object, so the object in a report cannot tell them apart. The ball
    // drops at x = 3, onto the right one.
    left->setCenter({-3, 0, 0});
    auto* right = gate->addComponent<BoxCollider>(Vec3{1, 4, 1});
    right->setCenter({3, 0, 0});
    auto* ballSide = record(ball("ball", {3, 6, 0}));
    run(1.5f);
    ASSERT_EQ(ballSide->collisions.size(), 1u);
    EXPECT_EQ(ballSide->collisions.front().collider, right);
}

}  // namespace
}  // namespace eng
