/*
 * Checks that lookups by name and by tag return live objects in creation order, whatever was
 * destroyed, renamed, retagged, copied or carried to another scene in between. The fixture loads a
 * scene of six parts sharing one name and tag, and keeps their pointers in creation order as the
 * yardstick for the results. Destroys take effect only when a frame runs, so tests step the
 * runtime before they look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/case_names.h"

namespace eng {
namespace {

// Six same-named, same-tagged parts on a live scene: two roots, the rest children of the first, so a
// destroy takes single objects and whole subtrees out of the middle of the lists.
struct SceneIndexTest : ::testing::Test {
    Runtime runtime;
    std::vector<Object*> parts;

    void SetUp() override {
        runtime.scenes().addScene("Level", [this](Scene& s) {
            Object* first = s.createObject("part");
            parts.push_back(first);
            // Gives parts 1 to 3 the first part as parent and part 4 the parent parts[1], so
            // destroying part 1 also takes part 4, and destroying part 0 takes everything except
            // part 5.
            for (int i = 0; i < 4; ++i) parts.push_back(s.createObject("part", i == 3 ? parts[1] : first));
            parts.push_back(s.createObject("part"));
            for (Object* p : parts) p->setTag("Wheel");
        });
        runtime.scenes().loadScene("Level");
        // The builder runs in this frame, not in loadScene, so the parts list is empty until here.
        runtime.step();
    }
    Scene& scene() { return *runtime.activeScene(); }
};

struct DestroyOrder {
    const char* name;
    // An index must not follow that of its parent, because the part is already gone by then and
    // its pointer is stale. That is why "oldest first" lists 1, 2, 3, 5 and leaves out 4.
    std::vector<int> destroyed;  // indexes into `parts`, destroyed one a frame in this order
    std::vector<int> left;       // what is still found, in creation order
};

class SameNameDestroyTest : public SceneIndexTest, public ::testing::WithParamInterface<DestroyOrder> {};

TEST_P(SameNameDestroyTest, FindsKeepTheSurvivorsInCreationOrder) {
    for (int i : GetParam().destroyed) {
        scene().destroy(parts[static_cast<std::size_t>(i)]);
        runtime.step();
    }
    std::vector<Object*> left;
    for (int i : GetParam().left) left.push_back(parts[static_cast<std::size_t>(i)]);

    EXPECT_EQ(scene().findAll("part"), left);
    EXPECT_EQ(scene().findGameObjectsWithTag("Wheel"), left);
    // The single finds must agree with the front of the full lists, and give null when nothing is
    // left, as after "last then first".
    EXPECT_EQ(scene().find("part"), left.empty() ? nullptr : left.front());
    EXPECT_EQ(scene().findWithTag("Wheel"), left.empty() ? nullptr : left.front());
}

INSTANTIATE_TEST_SUITE_P(Orders, SameNameDestroyTest,
                         ::testing::Values(DestroyOrder{"middle child", {2}, {0, 1, 3, 4, 5}},
                                           DestroyOrder{"child with its own child", {1}, {0, 2, 3, 5}},
                                           DestroyOrder{"last then first", {5, 0}, {}},
                                           DestroyOrder{"newest first", {5, 4, 3, 2, 1}, {0}},
                                           DestroyOrder{"oldest first", {1, 2, 3, 5}, {0}},
                                           DestroyOrder{"every other", {4, 2}, {0, 1, 3, 5}}),
                         test::caseNames(&DestroyOrder::name));

TEST_F(SceneIndexTest, ARenamedOrRetaggedObjectTakesItsCreationPlaceUnderItsNewKey) {
    Object* newest = scene().createObject("bolt");
    // Part 3 is renamed before part 1, and both after the newest bolt was created, so a list that
    // merely appended would come out in the reverse order.
    parts[3]->setName("bolt");
    parts[1]->setName("bolt");
    EXPECT_EQ(scene().findAll("bolt"), (std::vector<Object*>{parts[1], parts[3], newest}));
    EXPECT_EQ(scene().findAll("part"), (std::vector<Object*>{parts[0], parts[2], parts[4], parts[5]}));

    parts[3]->setName("part");
    parts[0]->setName("part");  // the same key again keeps the place
    EXPECT_EQ(scene().findAll("part"), (std::vector<Object*>{parts[0], parts[2], parts[3], parts[4], parts[5]}));

    parts[5]->setTag("Spare");
    parts[2]->setTag("Spare");
    parts[0]->setTag("Spare");
    EXPECT_EQ(scene().findGameObjectsWithTag("Spare"), (std::vector<Object*>{parts[0], parts[2], parts[5]}));
    EXPECT_EQ(scene().findGameObjectsWithTag("Wheel"), (std::vector<Object*>{parts[1], parts[3], parts[4]}));

    // Each retag takes an object out of the "Spare" index while the loop is still walking the
    // result of that lookup. The counts below hold only if the result doesn't shrink along with
    // the index.
    for (Object* p : scene().findGameObjectsWithTag("Spare")) p->setTag("Wheel");
    EXPECT_EQ(scene().findWithTag("Spare"), nullptr);
    EXPECT_EQ(scene().findGameObjectsWithTag("Wheel").size(), parts.size());
}

TEST_F(SceneIndexTest, ADestroyedRenamedObjectLeavesOnlyTheListItWasLastIn) {
    parts[2]->setName("loose");
    parts[2]->setTag("Spare");
    scene().destroy(parts[2]);
    runtime.step();
    EXPECT_EQ(scene().find("loose"), nullptr);
    EXPECT_EQ(scene().findWithTag("Spare"), nullptr);
    EXPECT_EQ(scene().findAll("part"), (std::vector<Object*>{parts[0], parts[1], parts[3], parts[4], parts[5]}));

    // A new object under the name just vacated must be the only one found, which shows that no
    // entry of the destroyed part stayed behind.
    Object* again = scene().createObject("loose");
    EXPECT_EQ(scene().findAll("loose"), (std::vector<Object*>{again}));
}

TEST_F(SceneIndexTest, TemplatesAndTheirPartsAreNeverFoundButTheirCopiesAre) {
    Object* original = scene().createTemplate("part");
    // Created with the ordinary call, but under a template parent, which is enough to keep it out
    // of the lookups.
    Object* inner = scene().createObject("inner", original);
    original->setTag("Wheel");
    inner->setName("part");
    EXPECT_EQ(scene().findAll("part").size(), parts.size());
    EXPECT_EQ(scene().find("inner"), nullptr);

    Object* copy = scene().instantiate(*original);
    std::vector<Object*> expected = parts;
    // The copy enters after the existing parts, followed by its child, so parent comes before
    // child in creation order.
    expected.push_back(copy);
    expected.push_back(copy->child(0));
    EXPECT_EQ(scene().findAll("part"), expected);
    // The template's inner part was never tagged, so neither is its copy, and the copied root is
    // the last one under "Wheel".
    EXPECT_EQ(scene().findGameObjectsWithTag("Wheel").back(), copy);

    scene().destroy(original);
    runtime.step();
    EXPECT_EQ(scene().findAll("part"), expected);
}

TEST_F(SceneIndexTest, SurvivorsTakeTheirCreationPlaceAmongTheNextScenesObjectsAndLeaveTheOldIndex) {
    runtime.scenes().addScene("Next", [](Scene& s) {
        s.createObject("part")->setTag("Wheel");
        s.createObject("part")->setTag("Wheel");
    });
    Scene* before = runtime.activeScene();
    // Marked in reverse order, so the result can't depend on the order of marking. Part 0 brings
    // its whole subtree, so these two marks carry all six parts over.
    parts[5]->setSurvivesSceneChange(true);
    parts[0]->setSurvivesSceneChange(true);
    runtime.scenes().loadScene("Next");
    runtime.step();
    ASSERT_NE(runtime.activeScene(), before);

    // The next scene is built before the survivors join it, yet they are older than all of its objects.
    const std::vector<Object*> found = scene().findAll("part");
    // Six survivors and two new objects make eight; the test stops on any other size because fixed
    // positions are read below.
    ASSERT_EQ(found.size(), parts.size() + 2);
    EXPECT_EQ(std::vector<Object*>(found.begin(), found.begin() + 6), parts);
    EXPECT_EQ(&found[6]->scene(), runtime.activeScene());
    EXPECT_EQ(scene().findGameObjectsWithTag("Wheel"), found);

    scene().destroy(parts[0]);
    runtime.step();
    // Destroying part 0 takes parts 1 to 4 with it, which leaves part 5 and the two objects of the
    // new scene.
    EXPECT_EQ(scene().findAll("part"), (std::vector<Object*>{parts[5], found[6], found[7]}));
}

}  // namespace
}  // namespace eng
