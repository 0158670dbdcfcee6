/*
 * Counts the body syncs of a physics step, to show that standing kinematic bodies cost none while
 * moved ones still reach Bullet. The tests step the physics world directly and not through frames,
 * so a count belongs to exactly one step. A body just added or switched gets a step of its own
 * before the counting, and rays cast from above show where Bullet holds a body.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_fixture.h"

namespace eng {
namespace {

constexpr float kStep = 0.02f;

/// Ground, a resting ball and three standing kinematic cars: the city's traffic in small.
class KinematicSync : public test::PhysicsFixture {
protected:
    void SetUp() override {
        // The builders below use the scene that the base sets, so the base has to come first.
        PhysicsFixture::SetUp();
        groundObject = ground();
        ballObject = ball("ball", {0, 0.5f, 0});
        for (int i = 0; i < 3; ++i)
            cars[i] = box("car", {static_cast<float>(i) * 10 - 10, 0.75f, 20}, {2, 1.5f, 4}, true);
        for (int i = 0; i < 200; ++i) step();  // the ball settles and sleeps
    }

    PhysicsWorld& world() { return PhysicsWorld::of(runtime); }
    void step() { world().step(kStep); }
    std::uint64_t syncsOfOneStep() {
        // The counter keeps running from step to step, so one step's share is a difference.
        const std::uint64_t before = world().bodySyncs();
        step();
        return world().bodySyncs() - before;
    }
    Object* below(float x, float z) {
        auto hit = world().raycast({x, 50, z}, {0, -1, 0}, 100);
        return hit ? hit->object : nullptr;
    }

    Object* groundObject = nullptr;
    Object* ballObject = nullptr;
    Object* cars[3] = {};
};

TEST_F(KinematicSync, StandingCarsAreNotSyncedAndAMovedOneIsFoundInItsNewPlace) {
    EXPECT_EQ(syncsOfOneStep(), 1u) << "only the dynamic ball";
    cars[1]->transform().setPosition({0, 0.75f, 40});
    EXPECT_EQ(below(0, 20), cars[1]) << "Bullet sees the move only at the next step";
    EXPECT_EQ(syncsOfOneStep(), 2u) << "the ball and the moved car";
    EXPECT_EQ(below(0, 40), cars[1]);
    EXPECT_EQ(below(0, 20), groundObject) << "nothing is left where it stood";
    EXPECT_EQ(syncsOfOneStep(), 1u) << "standing again";
}

TEST_F(KinematicSync, ACarMovedThroughItsParentIsSynced) {
    Object* trailer = scene->createObject("trailer", cars[0]);
    // Six units behind the car: z = 20 - 6 = 14 at first and 60 - 6 = 54 after the car moves,
    // though the trailer's own local position stays the same.
    trailer->transform().setLocalPosition({0, 0, -6});
    trailer->addComponent<BoxCollider>(Vec3{2, 1.5f, 4});
    trailer->addComponent<RigidBody>()->setIsKinematic(true);
    step();
    EXPECT_EQ(syncsOfOneStep(), 1u);
    cars[0]->transform().setPosition({-10, 0.75f, 60});
    EXPECT_EQ(syncsOfOneStep(), 3u) << "the ball, the car and what it tows";
    EXPECT_EQ(below(-10, 54), trailer);
}

TEST_F(KinematicSync, AStandingCarMadeDynamicFallsAndOneMadeKinematicAgainStands) {
    cars[2]->transform().setPosition({10, 5, 20});
    step();
    auto* body = cars[2]->getComponent<RigidBody>();
    body->setIsKinematic(false);
    // One second of steps is enough: the car's centre drops 4.25 units, from 5 to its resting
    // height of 0.75, in about 0.93 s.
    for (int i = 0; i < 50; ++i) step();
    EXPECT_LT(cars[2]->transform().position().y, 1.0f) << "it is stepped again, and falls";
    body->setIsKinematic(true);
    step();
    EXPECT_EQ(syncsOfOneStep(), 1u) << "kinematic and standing: no sync";
}

TEST_F(KinematicSync, ABallHitByAMovingCarGoesWhereItAlwaysWent) {
    Object* car = cars[1];
    test::ContactRecorder* contacts = record(ballObject);
    car->transform().setPosition({-4, 0.75f, 0});
    for (int i = 0; i < 60; ++i) {
        car->transform().translate({0.1f, 0, 0}, Space::World);
        step();
    }
    // Recorded before standing kinematic bodies stopped being synced: Bullet is handed the same moves.
    const Vec3 at = ballObject->transform().position();
    // EXPECT_EQ on floats wants the same value, not a near one. In decimal x is about 3.6 and the
    // speed below about 5, which is the car's 0.1 units per 0.02 s step.
    EXPECT_EQ(at.x, 0x1.cccccp+1f);
    EXPECT_EQ(at.y, 0x1.ffffeap-2f);
    EXPECT_EQ(at.z, -0x1.0dd5e2p-11f);
    const Vec3 v = ballObject->getComponent<RigidBody>()->velocity();
    EXPECT_EQ(v.x, 0x1.400004p+2f);
    EXPECT_EQ(v.y, 0x1.d38p-17f);
    EXPECT_EQ(v.z, 0x1.dc0e88p-18f);
    ASSERT_EQ(contacts->collisions.size(), 1u);
    const Collision& hit = contacts->collisions.front();
    EXPECT_EQ(hit.object, car);
    EXPECT_EQ(hit.relativeVelocity.x, -0x1.400004p+2f) << "the car's own speed, from its move in the step";
    EXPECT_EQ(hit.relativeVelocity.y, 0.0f);
    EXPECT_EQ(hit.relativeVelocity.z, 0.0f);
}

}  // namespace
}  // namespace eng
