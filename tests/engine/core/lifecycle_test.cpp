/*
 * Drives a runtime frame by frame and checks the exact order in which components receive their
 * lifecycle callbacks. A test sets the scene's content function, loads it through the fixture and
 * compares the shared journal with an expected list. Reading the journal also empties it, so a
 * comparison covers only what happened since the previous read. Content must be set before
 * loading, because the scene builder calls it during the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "recorder.h"

namespace eng {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// One scene whose content each test writes; the first frame loads it.
struct LifecycleTest : ::testing::Test {
    Journal journal;  // before the runtime: its teardown still writes here
    Runtime runtime;
    std::function<void(Scene&)> content;

    // In a running scene the component awakes inside addComponent, before setEnabled is reached,
    // so passing false there still journals onEnable and then onDisable.
    Recorder* recorder(Object* o, bool enabled = true, bool recordFrames = true) {
        auto* r = o->addComponent<Recorder>(journal, recordFrames);
        r->setEnabled(enabled);
        return r;
    }
    void load() {
        runtime.scenes().addScene("Test", [this](Scene& s) { content(s); });
        runtime.scenes().loadScene(0);
        // loadScene only requests the change; this frame builds the scene and also runs its first
        // callbacks, so they are already journaled when load returns.
        runtime.step();
    }
    // Valid only after load, since there is no active scene to dereference before the first frame.
    Scene& scene() { return *runtime.activeScene(); }
    Journal take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, ASceneAwakesAndEnablesEveryActiveObjectBeforeAnyStarts) {
    content = [this](Scene& s) {
        recorder(s.createObject("a"));
        recorder(s.createObject("b"));
        Object* hidden = s.createObject("hidden");
        hidden->setActive(false);
        recorder(hidden);
        // While a scene is being built awake is held back, so this recorder is already disabled
        // when it awakes and journals neither onEnable nor onDisable.
        recorder(s.createObject("off"), false);
    };
    load();
    // Awake and onEnable come as a pair per object, whereas start, update and lateUpdate each
    // finish for all objects before the next phase begins. The inactive object contributes
    // nothing, and the disabled component only its awake.
    EXPECT_EQ(take(), (Journal{"a:awake", "a:onEnable", "b:awake", "b:onEnable", "off:awake", "a:start", "b:start",
                               "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectThatStartsInactiveAwakesWhenFirstActivatedAndStartsInTheNextFrame) {
    Object* hidden = nullptr;
    content = [&](Scene& s) {
        hidden = s.createObject("hidden");
        hidden->setActive(false);
        recorder(hidden, true, false);
    };
    load();
    EXPECT_TRUE(take().empty());
    hidden->setActive(true);
    EXPECT_EQ(take(), (Journal{"hidden:awake", "hidden:onEnable"}));
    runtime.step();
    EXPECT_EQ(take(), (Journal{"hidden:start"}));
    // Switching off and on between frames journals both callbacks immediately, but the following
    // frame must not repeat start.
    hidden->setActive(false);
    hidden->setActive(true);
    runtime.step();
    EXPECT_EQ(take(), (Journal{"hidden:onDisable", "hidden:onEnable"})) << "awake and start run once";
}

TEST_F(LifecycleTest, AComponentEnabledLaterStartsBeforeItsFirstUpdate) {
    Recorder* late = nullptr;
    content = [&](Scene& s) { late = recorder(s.createObject("late"), false); };
    load();
    EXPECT_EQ(take(), (Journal{"late:awake"}));
    // Frames that pass while the component is disabled neither start it nor use up its start,
    // which is still owed when it is enabled.
    runtime.step(3);
    EXPECT_TRUE(take().empty());
    late->setEnabled(true);
    EXPECT_EQ(take(), (Journal{"late:onEnable"}));
    runtime.step();
    EXPECT_EQ(take(), (Journal{"late:start", "late:update", "late:lateUpdate"}));
}

// A component that, in its update, makes a new object with a disabled recorder and enables it at once.
struct Spawner : Component {
    std::function<void()> onUpdate;
    void update() override {
        // The hook is emptied before it is called, so it runs in one update only and later frames
        // don't create more objects.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(LifecycleTest, AComponentCreatedAndEnabledInTheSameFrameStartsInTheNextFrame) {
    Spawner* spawner = nullptr;
    content = [&](Scene& s) { spawner = s.createObject("spawner")->addComponent<Spawner>(); };
    load();
    spawner->onUpdate = [&] {
        // The object joins a running scene, so the helper itself produces awake, onEnable and
        // onDisable; the explicit enable on the next line adds the second onEnable.
        Recorder* r = recorder(scene().createObject("fresh"), false);
        r->setEnabled(true);
    };
    runtime.step();
    EXPECT_EQ(take(), (Journal{"fresh:awake", "fresh:onEnable", "fresh:onDisable", "fresh:onEnable"}))
        << "added to a running scene it awakes and enables at once; made during update: no frame callbacks yet";
    runtime.step();
    EXPECT_EQ(take(), (Journal{"fresh:start", "fresh:update", "fresh:lateUpdate"}));
}

// Switches another component on from its own start, like a level opener switching on the level timer.
struct Opener : Component {
    Component* target = nullptr;
    void start() override { target->setEnabled(true); }
};

TEST_F(LifecycleTest, AComponentSwitchedOnDuringTheStartStepStartsAndUpdatesInThatSameFrame) {
    content = [&](Scene& s) {
        Recorder* timer = recorder(s.createObject("timer"), false);
        // The opener is created after the timer, so the timer's turn in creation order has passed
        // when it is switched on. The start step must therefore pick up components enabled while
        // it runs.
        s.createObject("opener")->addComponent<Opener>()->target = timer;
    };
    load();
    EXPECT_EQ(take(), (Journal{"timer:awake", "timer:onEnable", "timer:start", "timer:update", "timer:lateUpdate"}));
}

TEST_F(LifecycleTest, NoCallbackRunsOnAnInactiveObjectAndADisabledComponentGetsNoFrameCallbacks) {
    Object* parent = nullptr;
    Recorder* child = nullptr;
    content = [&](Scene& s) {
        parent = s.createObject("parent");
        child = recorder(s.createObject("child", parent));
    };
    load();
    take();
    parent->setActive(false);
    EXPECT_EQ(take(), (Journal{"child:onDisable"}));
    EXPECT_FALSE(child->object().activeInHierarchy());
    runtime.step(2);
    EXPECT_TRUE(take().empty());
    // Disabling under an inactive parent is silent because onDisable was already delivered. It
    // still counts: reactivating the parent finds the component disabled, so no onEnable follows.
    child->setEnabled(false);
    parent->setActive(true);
    runtime.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, ADelayedDestroyRunsDisableAndDestroyAtTheEndOfTheFrameItIsDueIn) {
    Object* doomed = nullptr;
    content = [&](Scene& s) {
        doomed = s.createObject("doomed");
        recorder(doomed, true, false);
        recorder(s.createObject("child", doomed), true, false);
    };
    load();
    take();
    scene().destroy(doomed, 2.0f);
    // A step is a sixtieth of a second, so a two-second delay falls due in the 120th frame: after
    // 119 the object must still be found.
    runtime.step(119);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(scene().find("doomed"), doomed);
    runtime.step();
    // The parent goes first, and each object gets both of its callbacks before the next object
    // gets its first.
    EXPECT_EQ(take(), (Journal{"doomed:onDisable", "doomed:onDestroy", "child:onDisable", "child:onDestroy"}));
    EXPECT_EQ(scene().find("doomed"), nullptr);
    EXPECT_EQ(scene().find("child"), nullptr);
    EXPECT_EQ(runtime.components().size(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentDropsAPendingDestroyOfItsChild) {
    Object* parent = nullptr;
    Object* child = nullptr;
    content = [&](Scene& s) {
        parent = s.createObject("parent");
        child = s.createObject("child", parent);
    };
    load();
    scene().destroy(child, 1.0f);
    // With no delay the parent goes at the end of the next frame and takes the child along, long
    // before the child's own request falls due after 60 frames.
    scene().destroy(parent);
    runtime.step(80);  // the child's due time passes after it is gone: no use of freed memory
    EXPECT_EQ(scene().objectCount(), 0u);
}

}  // namespace
}  // namespace eng
