/*
 * Checks how scenes are requested, built, switched and left. A request only records what to load;
 * the switch happens when a frame runs, so the tests look at the state both before and after a
 * step. Each of the two registered scenes creates one recorder object and raises a shared build
 * counter, which lets the tests tell building a scene apart from activating it. The journal shows
 * the order of teardown and awakening across a switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "recorder.h"

namespace eng {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

struct SceneManagerTest : ::testing::Test {
    Journal journal;  // before the runtime: its teardown still writes here
    Runtime runtime;
    int builds = 0;

    void SetUp() override {
        // Registration order sets the build index: Menu is 0 and Level is 1, which the tests using
        // numbers rely on.
        for (const char* name : {"Menu", "Level"}) {
            runtime.scenes().addScene(name, [this, name](Scene& s) {
                ++builds;
                s.createObject(std::string(name) + "Object")->addComponent<Recorder>(journal, false);
            });
        }
    }
    SceneManager& scenes() { return runtime.scenes(); }
    Journal take() { return std::exchange(journal, {}); }
};

TEST_F(SceneManagerTest, APlainLoadTakesEffectAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(scenes().loadScene("Menu"));
    EXPECT_EQ(runtime.activeScene(), nullptr);
    runtime.step();
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    // Throws away Menu's own start-up lines, so the later comparison holds only the switch.
    take();

    std::vector<std::string> loaded;
    const eng::Connection loads = scenes().sceneLoaded.connect([&](Scene* s) { loaded.push_back(s->name()); });
    ASSERT_TRUE(scenes().loadScene(1));
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
    runtime.step();
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    // The old scene's object is disabled and destroyed before the new one awakes, and the new one
    // also starts within the same frame.
    EXPECT_EQ(take(), (Journal{"MenuObject:onDisable", "MenuObject:onDestroy", "LevelObject:awake",
                               "LevelObject:onEnable", "LevelObject:start"}));
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndRefused) {
    LogCapture capture(runtime.log());
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    EXPECT_FALSE(scenes().loadScene(7));
    EXPECT_EQ(scenes().loadSceneAsync("Nowhere"), nullptr);
    // Runs a frame to show that the refused requests left nothing pending that would activate a
    // scene.
    runtime.step();
    EXPECT_EQ(runtime.activeScene(), nullptr);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded: it is not in the build list",
                                        "Scene with build index 7 couldn't be loaded: the build list has 2 scenes",
                                        "Scene 'Nowhere' couldn't be loaded: it is not in the build list"}));
}

TEST_F(SceneManagerTest, ABackgroundLoadHeldBackStopsAt09AndSwitchesTheFrameAfterRelease) {
    scenes().loadScene("Menu");
    runtime.step();
    std::shared_ptr<SceneLoadOperation> load = scenes().loadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    load->setAllowSceneActivation(false);
    EXPECT_EQ(load->progress(), 0.0f);

    runtime.step(30);
    // While activation is held back, progress stays at 0.9 however many frames pass; it reaches 1
    // only with the switch.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    // One build is Menu and the other is Level, so the held scene is already built although Menu
    // is still active.
    EXPECT_EQ(builds, 2) << "built once, in the frame after the request";

    load->setAllowSceneActivation(true);
    // Allowing activation changes nothing by itself; the switch waits for the next frame.
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    runtime.step();
    EXPECT_EQ(scenes().activeSceneName(), "Level");
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveMoveToTheNextSceneWithoutCallbacks) {
    scenes().loadScene("Menu");
    runtime.step();
    Object* keeper = runtime.activeScene()->createObject("Keeper");
    keeper->setTag("Persistent");
    keeper->addComponent<Recorder>(journal, false);
    keeper->setSurvivesSceneChange(true);
    take();

    scenes().loadScene("Level");
    runtime.step();
    EXPECT_EQ(runtime.activeScene()->findWithTag("Persistent"), keeper);
    EXPECT_EQ(&keeper->scene(), runtime.activeScene());
    // The keeper awoke and was enabled before the journal was emptied, but its start was still
    // owed and falls in the first frame of the new scene. It gets no onDisable or onEnable for the
    // move, and starts ahead of the younger LevelObject.
    EXPECT_EQ(take(), (Journal{"MenuObject:onDisable", "MenuObject:onDestroy", "LevelObject:awake",
                               "LevelObject:onEnable", "Keeper:start", "LevelObject:start"}));
}

TEST_F(SceneManagerTest, ASurvivorDueToBeDestroyedIsDestroyedOnTimeInTheNextScene) {
    scenes().loadScene("Menu");
    runtime.step();
    Object* keeper = runtime.activeScene()->createObject("Keeper");
    keeper->addComponent<Recorder>(journal, false);
    keeper->setSurvivesSceneChange(true);
    // One second is 60 frames, and the scene changes in the first of them. The keeper must still
    // be there after 30 and gone after 60, so the pending destroy moves along without its delay
    // starting again.
    runtime.activeScene()->destroy(keeper, 1.0f);
    scenes().loadScene("Level");
    runtime.step(30);
    EXPECT_EQ(runtime.activeScene()->find("Keeper"), keeper);
    take();
    runtime.step(30);
    EXPECT_EQ(runtime.activeScene()->find("Keeper"), nullptr);
    EXPECT_EQ(take(), (Journal{"Keeper:onDisable", "Keeper:onDestroy"}));
}

// What a leaving scene's component does to a survivor as it goes (an overlay it takes down) still
// happens: the survivor does not come through into the next scene.
struct DestroysOnLeaving : Component {
    Ref<Object> target;
    // Asks the target's current scene to destroy it while the switch is under way, so the request
    // has to be honoured even though the target is marked to survive.
    void onDestroy() override { target->scene().destroy(target); }
};

TEST_F(SceneManagerTest, ASurvivorDestroyedByALeavingComponentIsGoneInTheNextScene) {
    scenes().loadScene("Menu");
    runtime.step();
    Object* overlay = runtime.activeScene()->createObject("Overlay");
    overlay->setSurvivesSceneChange(true);
    runtime.activeScene()->createObject("Owner")->addComponent<DestroysOnLeaving>()->target = overlay;
    scenes().loadScene("Level");
    runtime.step();
    EXPECT_EQ(runtime.activeScene()->find("Overlay"), nullptr);
}

TEST_F(SceneManagerTest, ScenesResolveFromIndexTextOrName) {
    EXPECT_EQ(scenes().resolve("1"), 1);
    EXPECT_EQ(scenes().resolve("Menu"), 0);
    // With two scenes the highest index is 1, so a number just past the end resolves to nothing.
    EXPECT_EQ(scenes().resolve("2"), std::nullopt);
    EXPECT_EQ(scenes().resolve(""), std::nullopt);
}

}  // namespace
}  // namespace eng
