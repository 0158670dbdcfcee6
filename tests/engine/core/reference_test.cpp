/*
 * Checks that a Ref reads as null once its object or component has been destroyed, and as the same
 * pointer until then. The ways of going are covered in turn: direct and delayed destroys, a
 * parent's destroy, a scene change and the end of the runtime. Copying is covered too, where
 * references inside the copied tree must move to the copy. One component type keeps a static
 * reference, which outlasts a single test and therefore has to be reset after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "support/live_scene.h"

namespace eng {
namespace {

using eng::Object;
using eng::Ref;

// Notes, when its object goes, what its reference to another object reads.
struct Watcher : eng::Component {
    Ref<Object> watched;
    std::vector<std::string>* notes = nullptr;
    void onDestroy() override {
        // The reference is tested at the moment of the callback, so the note shows whether the
        // other object had already gone by then.
        if (notes) notes->push_back(watched ? "sees " + watched->name() : "sees nothing");
    }
    // Offers the reference for redirection when the component is copied; without this the copy's
    // reference would keep pointing into the original tree.
    void remapReferences(eng::ReferenceRemap& remap) override { remap(watched); }
};

// A per-scene singleton as the game's managers keep one: the first to wake claims the static slot.
struct Manager : eng::Component {
    static inline Ref<Manager> instance;
    void awake() override {
        // A slot whose manager has been destroyed also reads as null, so a later manager can claim
        // it without anyone clearing it first.
        if (!instance) instance = this;
    }
};
const eng::StaticReset managerReset([] { Manager::instance = nullptr; });

struct ReferenceTest : ::testing::Test {
    std::vector<std::string> notes;  // outlives the runtime, whose teardown still destroys objects
    eng::Runtime runtime;
    // Initialised from the runtime, so it must stay declared after it. It refers to the first
    // scene only and must not be used once another scene has been loaded.
    eng::Scene& scene = test::liveEmptyScene(runtime);
    // Runs before the fixture's members are destroyed, so the static slot is cleared while the
    // runtime still exists.
    void TearDown() override { eng::resetStatics(); }
};

TEST_F(ReferenceTest, AReferenceReadsItsObjectUntilTheEndOfTheFrameThatDestroysItThenAbsent) {
    Object* car = scene.createObject("car");
    auto* watcher = car->addComponent<Watcher>();
    const Ref<Object> toCar = car;
    const Ref<Watcher> toWatcher = watcher;
    // A reference to the derived type converts to one of the base type, and the converted one must
    // go null together with its source.
    const Ref<eng::Component> asComponent = toWatcher;

    scene.destroy(car);
    EXPECT_EQ(toCar, car) << "destroyed at the end of the frame, not before";
    runtime.step();
    EXPECT_EQ(toCar, nullptr);
    EXPECT_EQ(toWatcher, nullptr);
    EXPECT_EQ(asComponent, nullptr);

    Object* late = scene.createObject("late");
    const Ref<Object> delayed = late;
    scene.destroy(late, 0.5f);
    // Half a second is 30 frames at 60 a second: after 29 the reference still reads the object,
    // and the 30th clears it.
    runtime.step(29);
    EXPECT_EQ(delayed, late);
    runtime.step();
    EXPECT_EQ(delayed, nullptr);
}

TEST_F(ReferenceTest, ChildrenAndTheirComponentsGoAbsentWithTheirParent) {
    Object* street = scene.createObject("street");
    Object* lamp = scene.createObject("lamp", street);
    const Ref<Object> toLamp = lamp;
    const Ref<Watcher> toPart = lamp->addComponent<Watcher>();
    toPart->notes = &notes;
    scene.destroy(street);
    runtime.step();
    EXPECT_EQ(toLamp, nullptr);
    EXPECT_EQ(toPart, nullptr);
}

TEST_F(ReferenceTest, AnObjectDestroyedEarlierInTheSamePassReadsAbsentInTheOnDestroyOfALaterOne) {
    Object* first = scene.createObject("first");
    Object* second = scene.createObject("second");
    auto* watcher = second->addComponent<Watcher>();
    watcher->notes = &notes;
    watcher->watched = first;
    auto* kept = scene.createObject("kept")->addComponent<Watcher>();
    kept->notes = &notes;
    kept->watched = second;
    // The order of these two requests matters: the first object must be gone before the second
    // one's onDestroy reads its reference.
    scene.destroy(first);
    scene.destroy(second);
    runtime.step();
    // A single note is expected, because the kept watcher isn't destroyed until the runtime is
    // torn down, after this check.
    EXPECT_EQ(notes, (std::vector<std::string>{"sees nothing"}));
    EXPECT_EQ(kept->watched, nullptr);
}

TEST_F(ReferenceTest, ASceneChangeTurnsReferencesIntoItAbsentAndSurvivorsStayReachable) {
    Object* doomed = scene.createObject("doomed");
    Object* survivor = scene.createObject("survivor");
    survivor->setSurvivesSceneChange(true);
    const Ref<Object> toDoomed = doomed;
    const Ref<Object> toSurvivor = survivor;
    runtime.scenes().addScene("Next", [](eng::Scene&) {});
    runtime.scenes().loadScene("Next");
    runtime.step();
    EXPECT_EQ(toDoomed, nullptr);
    EXPECT_EQ(toSurvivor, survivor);
}

TEST_F(ReferenceTest, ACopyPointsInnerReferencesAtTheCopyAndKeepsOuterOnes) {
    Object* outside = scene.createObject("outside");
    Object* original = scene.createTemplate("car");
    Object* wheel = scene.createTemplate("wheel", original);
    auto* inner = original->addComponent<Watcher>();
    // The wheel belongs to the tree being copied, so this reference has to be redirected; the one
    // to the outside object has no counterpart in the copy and stays as it is.
    inner->watched = wheel;
    auto* outer = wheel->addComponent<Watcher>();
    outer->watched = outside;

    Object* copy = scene.instantiate(*original);
    EXPECT_EQ(copy->getComponent<Watcher>()->watched, copy->findChild("wheel"));
    EXPECT_EQ(copy->findChild("wheel")->getComponent<Watcher>()->watched, outside);
}

TEST_F(ReferenceTest, ARegisteredSingletonReadsAbsentOnceItsObjectIsGoneAndTheNextOneClaimsTheSlot) {
    auto* first = scene.createObject("ads")->addComponent<Manager>();
    // The first manager awoke inside addComponent and holds the slot, so this second one leaves it
    // alone.
    scene.createObject("ads")->addComponent<Manager>();
    EXPECT_EQ(Manager::instance, first);
    runtime.scenes().addScene("Menu", [](eng::Scene& s) { s.createObject("ads")->addComponent<Manager>(); });
    runtime.scenes().loadScene("Menu");
    runtime.step();
    // Stops the test on null, since the last check dereferences the slot.
    ASSERT_NE(Manager::instance, nullptr);
    EXPECT_NE(Manager::instance, first);
    EXPECT_EQ(&Manager::instance->scene(), runtime.activeScene());
}

// Uses no fixture, so that the runtime can end in an inner scope while the static reference lives
// on. The price is that the slot must be reset by hand at the end.
TEST(ReferenceLifetimeTest, AStaticReferenceOutlivesTheRuntimeThatHeldItsObject) {
    {
        eng::Runtime runtime;
        eng::Scene& scene = test::liveEmptyScene(runtime);
        Manager::instance = scene.createObject("ads")->addComponent<Manager>();
    }
    EXPECT_EQ(Manager::instance, nullptr) << "a new run of the game finds no manager of the last one";
    eng::resetStatics();
}

}  // namespace
}  // namespace eng
