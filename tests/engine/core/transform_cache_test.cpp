/*
 * Checks that the world placement a transform caches matches a placement worked out without stale
 * data, and that changeMark changes exactly when it has to. Each MoveCase is applied to two chains
 * with identical local values: one whose caches were filled by a read beforehand, and one that was
 * not read before the move. Any difference between them means a cache survived the move. A
 * separate test covers the opposite side, where reads and unrelated moves must leave the mark
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/case_names.h"
#include "support/live_scene.h"

namespace eng {
namespace {

/// A root, a child and a grandchild, each placed off the origin, turned and scaled.
struct Chain {
    Object* root;
    Object* middle;
    Object* leaf;
};

// Gives each chain the same local values whatever the prefix, so two chains differ in name only
// and can be compared exactly. Offsets, turns and scales are spread over the levels, so that a
// lost contribution from one of them shows up in the leaf.
Chain makeChain(Scene& scene, const std::string& prefix) {
    Chain c{scene.createObject(prefix + " root"), nullptr, nullptr};
    c.middle = scene.createObject(prefix + " middle", c.root);
    c.leaf = scene.createObject(prefix + " leaf", c.middle);
    c.root->transform().setLocalPosition({3, 1, -2});
    c.root->transform().setLocalEulerAngles({10, 35, 0});
    c.root->transform().setLocalScale({2, 2, 2});
    c.middle->transform().setLocalPosition({0.5f, 4, 1});
    c.middle->transform().setLocalEulerAngles({0, -20, 15});
    c.leaf->transform().setLocalPosition({1, 0, 2.5f});
    c.leaf->transform().setLocalScale({1, 3, 1});
    return c;
}

void expectSamePlacement(const Transform& cached, const Transform& fresh) {
    // Bit for bit: the cache must not change a single rounding.
    EXPECT_EQ(cached.position(), fresh.position());
    // Compared component by component: q and -q describe the same rotation but would count as
    // different here, which suits a check for identical arithmetic.
    const Quat a = cached.rotation(), b = fresh.rotation();
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
    EXPECT_EQ(cached.lossyScale(), fresh.lossyScale());
}

// One way of moving part of a chain. The function runs once on each of the two chains, so it must
// depend on nothing but the chain it receives, or the comparison loses its meaning.
struct MoveCase {
    std::string name;
    std::function<void(Chain&)> move;
};

class TransformCache : public ::testing::TestWithParam<MoveCase> {
protected:
    // The scene belongs to the runtime and is kept here as a plain pointer, valid as long as the
    // runtime member lives. GoogleTest builds a new fixture for each case, so no objects carry
    // over from one move to the next.
    void SetUp() override { scene = &test::liveEmptyScene(runtime); }
    Runtime runtime;
    Scene* scene = nullptr;
};

TEST_P(TransformCache, AMoveAboveAChildReachesItsWorldPlacementAndChangeMark) {
    Chain cached = makeChain(*scene, "cached");
    (void)cached.leaf->transform().position();  // fills every cache on the way up
    // Taken after the read that fills the caches, so a difference later on can only come from the
    // move.
    const std::uint64_t markBefore = cached.leaf->transform().changeMark();
    GetParam().move(cached);

    // The same hierarchy built and moved without any read in between holds no cache to go stale.
    Chain fresh = makeChain(*scene, "fresh");
    GetParam().move(fresh);

    // Required of each case, also where the leaf itself is not touched, and even where the middle
    // is moved to the root with its world placement kept: a change of parent counts as a change.
    EXPECT_NE(cached.leaf->transform().changeMark(), markBefore);
    expectSamePlacement(cached.leaf->transform(), fresh.leaf->transform());
    expectSamePlacement(cached.middle->transform(), fresh.middle->transform());
}

INSTANTIATE_TEST_SUITE_P(Moves, TransformCache,
                         ::testing::Values(MoveCase{"RootLocalPosition",
                                                    [](Chain& c) {
                                                        // The root is two levels above the leaf, so the news
                                                        // has to pass through the middle to reach it.
                                                        c.root->transform().setLocalPosition({-4, 2, 7});
                                                    }},
                                           MoveCase{"RootWorldRotation",
                                                    [](Chain& c) {
                                                        // Goes through the world-space setter, which has to
                                                        // drop the caches below just as the local one does.
                                                        c.root->transform().setRotation(fromEuler({0, 90, 30}));
                                                    }},
                                           MoveCase{"RootScale",
                                                    [](Chain& c) {
                                                        // An uneven scale above a middle that is itself
                                                        // turned, so a stale scale would show in the leaf's
                                                        // position as well as in its lossyScale.
                                                        c.root->transform().setLocalScale({1, 0.5f, 4});
                                                    }},
                                           MoveCase{"RootRotatedAboutItsOwnAxes",
                                                    [](Chain& c) {
                                                        c.root->transform().rotate({0, 45, 0});
                                                    }},
                                           MoveCase{"RootRotatedAboutTheWorld",
                                                    [](Chain& c) {
                                                        // The root already has a pitch and a yaw, so turning
                                                        // it about the world's axes is a different
                                                        // calculation from turning it about its own, as in
                                                        // the case before.
                                                        c.root->transform().rotate({20, 0, 0}, Space::World);
                                                    }},
                                           MoveCase{"MiddleTranslated",
                                                    [](Chain& c) {
                                                        // From here on the root stays where it is, and the
                                                        // change starts further down the chain.
                                                        c.middle->transform().translate({0, 0, 5});
                                                    }},
                                           MoveCase{"MiddleLookingAtAPoint",
                                                    [](Chain& c) {
                                                        c.middle->transform().lookAt(Vec3{10, 0, 10});
                                                    }},
                                           MoveCase{"MiddleToTheRootKeepingItsLocalPlacement",
                                                    [](Chain& c) { c.middle->setParent(nullptr, false); }},
                                           MoveCase{"MiddleToTheRootKeepingItsWorldPlacement",
                                                    [](Chain& c) { c.middle->setParent(nullptr, true); }},
                                           MoveCase{"LeafUnderTheRootKeepingItsLocalPlacement",
                                                    [](Chain& c) { c.leaf->setParent(c.root, false); }}),
                         test::caseNames());

TEST(TransformChangeMark, StaysWhileNothingAboveOrOnTheTransformMoves) {
    Runtime runtime;
    Scene& scene = test::liveEmptyScene(runtime);
    Chain c = makeChain(scene, "chain");
    Object* sibling = scene.createObject("sibling", c.root);
    // Taken before the first read of the position, so the check below also covers the read that
    // fills the cache.
    const std::uint64_t mark = c.leaf->transform().changeMark();
    (void)c.leaf->transform().position();
    // The sibling shares the root with the leaf's branch but is not above the leaf, so moving it
    // must not spread sideways.
    sibling->transform().setLocalPosition({9, 9, 9});
    (void)c.root->transform().forward();
    EXPECT_EQ(c.leaf->transform().changeMark(), mark) << "reads and a sibling's move leave it alone";

    // Read before the leaf moves, to show that a change travels down the hierarchy and not up.
    const std::uint64_t parentMark = c.middle->transform().changeMark();
    c.leaf->transform().setLocalPosition({0, 1, 0});
    const std::uint64_t moved = c.leaf->transform().changeMark();
    EXPECT_NE(moved, mark);
    EXPECT_EQ(c.middle->transform().changeMark(), parentMark) << "a child's move is not its parent's";
    (void)c.leaf->transform().position();
    // The read just before has refilled the leaf's cache, so this move has to mark it again. Two
    // moves with no read between them are not covered here, so nothing should rely on each of them
    // giving a new mark.
    c.leaf->transform().setLocalPosition({0, 2, 0});
    EXPECT_NE(c.leaf->transform().changeMark(), moved) << "a move after a read is a new change";
}

}  // namespace
}  // namespace eng
