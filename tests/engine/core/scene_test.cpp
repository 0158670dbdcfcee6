/*
 * Exercises a scene's lookups, template copying, parenting and hierarchy searches, then the
 * runtime's registry of services. The scene tests build small object trees in a fixture scene and
 * compare the raw pointers the lookups return. Holder carries one reference of each kind that a
 * copy has to redirect, next to a plain value. Ledger and LedgerUser write to one shared list, so
 * the order of teardown can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

// The members are built in declaration order and destroyed in reverse, so the runtime exists
// before the scene receives it and is still there while the scene goes. Swapping the two lines
// would break both.
struct SceneTest : ::testing::Test {
    Runtime runtime;
    Scene scene{runtime, "Test", 0};
};

TEST_F(SceneTest, FindByTagAndNameSeeActiveObjectsOnlyInCreationOrder) {
    // This one is created first and carries both the name and the tag looked for, so a search that
    // overlooked the active flag would return it instead of second.
    Object* hiddenFirst = scene.createObject("car");
    hiddenFirst->setTag("TrafficCar");
    hiddenFirst->setActive(false);
    Object* parent = scene.createObject("street");
    Object* second = scene.createObject("car", parent);
    second->setTag("TrafficCar");
    Object* third = scene.createObject("truck");
    third->setTag("TrafficCar");

    EXPECT_EQ(scene.findWithTag("TrafficCar"), second);
    EXPECT_EQ(scene.find("car"), second);
    EXPECT_EQ(scene.findGameObjectsWithTag("TrafficCar"), (std::vector<Object*>{second, third}));

    // Only the parent is switched off here; second keeps its own flag. That leaves third as the
    // first tagged match, and no "car" at all, because hiddenFirst is still off.
    parent->setActive(false);
    EXPECT_EQ(scene.findWithTag("TrafficCar"), third) << "an active object under a hidden parent is not found";
    EXPECT_EQ(scene.find("car"), nullptr);

    // With second still under a hidden parent and third about to lose its tag, hiddenFirst is the
    // single match left. The lookups must follow changes of flag, tag and name made after
    // creation.
    hiddenFirst->setActive(true);
    third->setTag("Untagged");
    EXPECT_EQ(scene.findGameObjectsWithTag("TrafficCar"), (std::vector<Object*>{hiddenFirst}));
    hiddenFirst->setName("wreck");
    EXPECT_EQ(scene.find("wreck"), hiddenFirst);
    EXPECT_EQ(scene.findWithTag("Nothing"), nullptr);
}

struct Holder : Component {
    Object* inside = nullptr;
    Object* outside = nullptr;
    Holder* sibling = nullptr;
    Transform* anchor = nullptr;
    std::vector<Object*> parts;
    int value = 0;
    // Lists the pointers that copying has to redirect; value is absent because it refers to
    // nothing. A new pointer field belongs here too, otherwise the copy has no way to swing it
    // over to the copied objects.
    void remapReferences(ReferenceRemap& remap) override {
        remap(inside);
        remap(outside);
        remap(sibling);
        remap(anchor);
        remap(parts);
    }
};

TEST_F(SceneTest, InstantiateCopiesTheSubtreeWithFieldValuesAndPointsInnerReferencesIntoTheCopy) {
    Object* world = scene.createObject("world");
    Object* original = scene.createTemplate("wreck");
    original->setTag("Wreck");
    Object* door = scene.createTemplate("door", original);
    door->transform().setLocalPosition({1, 0, 0});
    Object* wheel = scene.createTemplate("wheel", original);
    wheel->setActive(false);

    auto* rootHolder = original->addComponent<Holder>();
    auto* doorHolder = door->addComponent<Holder>();
    rootHolder->inside = door;
    // world lies outside the copied subtree, so the copy must keep this very pointer. The parts
    // list below mixes both kinds, to show that redirection is decided element by element.
    rootHolder->outside = world;
    rootHolder->sibling = doorHolder;
    rootHolder->anchor = &wheel->transform();
    rootHolder->parts = {door, wheel, world};
    rootHolder->value = 7;
    doorHolder->setEnabled(false);

    EXPECT_EQ(scene.find("wreck"), nullptr) << "templates are never found";
    Object* copy = scene.instantiate(*original, {10, 0, 5}, Quat::identity());

    // Checked with ASSERT because the two child() calls below rely on both children being there,
    // in the order they were created.
    ASSERT_EQ(copy->childCount(), 2u);
    Object* copiedDoor = copy->child(0);
    Object* copiedWheel = copy->child(1);
    EXPECT_EQ(copiedDoor->name(), "door");
    EXPECT_EQ(copy->tag(), "Wreck");
    EXPECT_FALSE(copiedWheel->activeSelf());
    // The copy's root stands at (10, 0, 5) without rotation and the door's local offset is (1, 0,
    // 0), which gives (11, 0, 5).
    EXPECT_TRUE(approximately(copiedDoor->transform().position(), Vec3{11, 0, 5}));

    auto* copiedHolder = copy->getComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    EXPECT_NE(copiedHolder, rootHolder);
    EXPECT_EQ(copiedHolder->value, 7);
    EXPECT_EQ(copiedHolder->inside, copiedDoor);
    EXPECT_EQ(copiedHolder->outside, world);
    EXPECT_EQ(copiedHolder->sibling, copiedDoor->getComponent<Holder>());
    EXPECT_EQ(copiedHolder->anchor, &copiedWheel->transform());
    EXPECT_EQ(copiedHolder->parts, (std::vector<Object*>{copiedDoor, copiedWheel, world}));
    EXPECT_FALSE(copiedDoor->getComponent<Holder>()->enabled());
    EXPECT_EQ(rootHolder->inside, door) << "the original is untouched";
    // The original still carries the same tag, but as a template it stays out of lookups, so the
    // copy is the only match.
    EXPECT_EQ(scene.findWithTag("Wreck"), copy);
}

TEST_F(SceneTest, ParentingKeepsTheWorldPlacementOrTheLocalOneAndRefusesCycles) {
    Object* base = scene.createObject("base");
    base->transform().setPosition({0, 10, 0});
    base->transform().setEulerAngles({0, 90, 0});
    Object* part = scene.createObject("part");
    part->transform().setPosition({1, 2, 3});

    // With true the world position is held, so the local one has to be worked out afresh against a
    // base that is both raised and turned. The detach() below takes no argument and is expected to
    // hold the world position as well.
    part->setParent(base, true);
    EXPECT_TRUE(approximately(part->transform().position(), Vec3{1, 2, 3}));
    part->detach();
    EXPECT_EQ(part->parent(), nullptr);
    EXPECT_TRUE(approximately(part->transform().position(), Vec3{1, 2, 3}));

    // With false the local (1, 2, 3) is kept and read in the base's space. Yaw 90 turns it into
    // (3, 2, -1), and the base's height of 10 lifts that to (3, 12, -1).
    part->setParent(base, false);
    EXPECT_TRUE(approximately(part->transform().localPosition(), Vec3{1, 2, 3}));
    EXPECT_TRUE(approximately(part->transform().position(), Vec3{3, 12, -1})) << "yaw 90 turns +Z towards +X";

    // part is a child of base by now, so the next call would close a loop. It must leave the
    // parent unchanged and log once; the capture starts here so that it counts nothing from the
    // steps before.
    LogCapture capture(runtime.log());
    base->setParent(part);
    EXPECT_EQ(base->parent(), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SceneTest, ChildLookupsAndComponentSearchesFollowTheHierarchy) {
    Object* root = scene.createObject("root");
    Object* a = scene.createObject("a", root);
    Object* b = scene.createObject("b", root);
    Object* deep = scene.createObject("deep", b);
    auto* deepHolder = deep->addComponent<Holder>();
    // deep keeps its own active flag and is hidden only through b. The default component search
    // must therefore skip it, while passing true includes it.
    b->setActive(false);

    EXPECT_EQ(root->firstChild(), a);
    EXPECT_EQ(root->findChild("b"), b);
    EXPECT_EQ(root->findChild("deep"), nullptr) << "direct children only";
    EXPECT_EQ(root->getComponentInChildren<Holder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Holder>(true), deepHolder);
    EXPECT_EQ(root->getComponentsInChildren<Holder>(true).size(), 1u);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Keeps a reference, not a copy, so the list has to outlive the ledger: the destructor still
// writes to it.
struct Ledger {
    explicit Ledger(std::vector<std::string>& out) : out(out) {}
    ~Ledger() { out.push_back("ledger gone"); }
    std::vector<std::string>& out;
};

struct LedgerUser : Component {
    // get() stops the program when the service is missing, so this line can only leave its note if
    // the ledger is still alive while the scene is torn down.
    void onDestroy() override { runtime().services().get<Ledger>().out.push_back("used in onDestroy"); }
};

TEST(ServicesTest, ServicesAreFoundByTypeAndOutliveTheScenesThatUseThem) {
    std::vector<std::string> out;
    {
        Runtime runtime;
        EXPECT_EQ(runtime.services().find<Ledger>(), nullptr);
        Ledger& ledger = runtime.services().emplace<Ledger>(out);
        EXPECT_EQ(&runtime.services().get<Ledger>(), &ledger);
        runtime.scenes().addScene("S", [](Scene& s) { s.createObject("user")->addComponent<LedgerUser>(); });
        runtime.scenes().loadScene(0);
        runtime.step();
    }
    // Leaving the block destroyed the runtime with its scene still loaded. The component's note
    // comes first, which shows that scenes go before services.
    EXPECT_EQ(out, (std::vector<std::string>{"used in onDestroy", "ledger gone"}));
}

// Built without NDEBUG or with it: a missing service must stop the program, not read through null.
TEST(ServicesDeathTest, AMissingServiceOrDeviceStopsTheProgramWithWhatToDoInEveryBuild) {
    std::vector<std::string> out;  // before the runtime: the ledger writes to it when it goes
    Runtime runtime;
    // EXPECT_DEATH runs its statement in a child process, so this runtime survives and serves the
    // checks that follow. The expected text is a regular expression, hence the escaped
    // parentheses.
    EXPECT_DEATH(runtime.services().get<Ledger>(), "this run has no such service: the app \\(or the test\\) adds it");
    EXPECT_DEATH(runtime.device(), "this runtime was made without device services");
    // Runs outside a death check, so the ledger really exists here and the next emplace is a
    // duplicate.
    runtime.services().emplace<Ledger>(out);
    EXPECT_DEATH(runtime.services().emplace<Ledger>(out), "a service of this type exists already");
}

}  // namespace
}  // namespace eng
