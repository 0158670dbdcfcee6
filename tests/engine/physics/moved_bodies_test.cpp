/*
 * Counts the transforms a physics step reads, to show that a step looks at moved bodies and not at
 * standing ones. The fixture fills the world with 22 boxes that stand still, so a step that polled
 * them would show a large count. Some tests move the target directly and others through its
 * parent, and both have to be noticed. Rays straight down show that Bullet keeps the old place
 * until the next step and then holds the new one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/physics_world.h"
#include "physics_fixture.h"
#include "support/case_names.h"

namespace eng {
namespace {

constexpr float kStep = 0.02f;

/// A row of static boxes under a holder, the static box a case moves on a mount of its own, and a
/// kinematic box that stands still.
class MovedBodies : public test::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        holder = scene->createObject("holder");
        mount = scene->createObject("mount");
        mount->transform().setPosition({0, 0, -8});
        other = scene->createObject("other");
        other->transform().setPosition({0, 0, 40});
        for (int i = 0; i < 20; ++i) {
            Object* b = scene->createObject("block " + std::to_string(i), holder);
            // The row runs from x = -40 to 36 at z = -20, clear of the places the target is moved
            // to in the tests.
            b->transform().setLocalPosition({static_cast<float>(i) * 4 - 40, 0, -20});
            b->addComponent<BoxCollider>(Vec3{2, 2, 2});
        }
        target = scene->createObject("target", mount);
        // With the mount at z = -8 this puts the target at the world's origin, where the move
        // cases look for it first.
        target->transform().setLocalPosition({0, 0, 8});
        target->addComponent<BoxCollider>(Vec3{2, 2, 2});
        box("still", {0, 0, 20}, {2, 2, 2}, true);
        // Takes the bodies in, so that the counts in the tests start from a world already synced.
        step();
    }

    PhysicsWorld& world() { return PhysicsWorld::of(runtime); }
    void step() { world().step(kStep); }
    /// Transforms read by one step.
    std::uint64_t readsOfOneStep() {
        const std::uint64_t before = world().transformReads();
        step();
        return world().transformReads() - before;
    }
    /// What a ray straight down at (x, z) meets.
    Object* below(float x, float z) {
        auto hit = world().raycast({x, 50, z}, {0, -1, 0}, 100);
        return hit ? hit->object : nullptr;
    }

    Object* holder = nullptr;
    Object* mount = nullptr;
    Object* other = nullptr;
    Object* target = nullptr;
};

TEST_F(MovedBodies, StandingBodiesAreNotReadAgain) {
    EXPECT_EQ(readsOfOneStep(), 0u);
    (void)target->transform().position();
    (void)holder->transform().rotation();
    EXPECT_EQ(readsOfOneStep(), 0u) << "reading a transform is not moving it";
}

TEST_F(MovedBodies, AStaticBodyThatWasKinematicForAWhileIsStillSeenToMove) {
    auto* body = target->addComponent<RigidBody>();
    body->setIsKinematic(true);
    step();
    target->transform().setPosition({10, 0, 0});
    step();
    EXPECT_EQ(below(10, 0), target) << "a kinematic body follows its transform";
    // Without an enabled rigid body the collider is static again. The step after it absorbs that
    // change before the reads are counted.
    body->setEnabled(false);
    step();
    EXPECT_EQ(readsOfOneStep(), 0u) << "static again, and standing";
    // Moving the mount 20 units along -X carries the target from x = 10 to -10.
    mount->transform().setPosition({-20, 0, -8});
    EXPECT_EQ(readsOfOneStep(), 1u);
    EXPECT_EQ(below(-10, 0), target);
    EXPECT_EQ(below(10, 0), nullptr);
}

struct MoveCase {
    std::string name;
    std::function<void(Object& target, Object& mount, Object& other)> move;
    // In world space. The test uses x and z, as its ray comes straight down from y = 50.
    Vec3 whereTheTargetEndsUp;
};

class MovedBody : public MovedBodies, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedBody, ReachesBulletAtTheNextStepAndIsReadOnce) {
    ASSERT_EQ(below(0, 0), target);
    GetParam().move(*target, *mount, *other);
    const Vec3 at = GetParam().whereTheTargetEndsUp;
    EXPECT_EQ(below(0, 0), target) << "Bullet sees the move only at the next step";

    EXPECT_EQ(readsOfOneStep(), 1u) << "only the moved body";
    EXPECT_EQ(below(at.x, at.z), target);
    EXPECT_EQ(below(0, 0), nullptr) << "nothing is left where it stood";
    EXPECT_EQ(readsOfOneStep(), 0u) << "once synced, it stands again";
}

// The target's local place is {0, 0, 8}. Moving the mount to {6, 0, 3} gives z = 3 + 8 = 11.
// Turning it by 180 degrees about Y flips the offset, so z = -8 - 8 = -16. Under the other parent,
// at z = 40, the kept local place gives 48.
INSTANTIATE_TEST_SUITE_P(Moves, MovedBody,
                         ::testing::Values(MoveCase{"ItsOwnPosition",
                                                    [](Object& t, Object&, Object&) {
                                                        t.transform().setPosition({10, 0, 10});
                                                    },
                                                    Vec3{10, 0, 10}},
                                           MoveCase{"ItsParentsPosition",
                                                    [](Object&, Object& m, Object&) {
                                                        m.transform().setPosition({6, 0, 3});
                                                    },
                                                    Vec3{6, 0, 11}},
                                           MoveCase{"ItsParentsTurn",
                                                    [](Object&, Object& m, Object&) {
                                                        m.transform().rotate({0, 180, 0});
                                                    },
                                                    Vec3{0, 0, -16}},
                                           MoveCase{"ANewParentKeepingItsLocalPlacement",
                                                    [](Object& t, Object&, Object& o) { t.setParent(&o, false); },
                                                    Vec3{0, 0, 48}}),
                         test::caseNames());

}  // namespace
}  // namespace eng
