#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

// A screen component with click handlers, as the game's screens have.
struct Screen : Component {
    explicit Screen(Journal& journal) : journal(&journal) {}
    Journal* journal;
    void Play() { journal->push_back(object().name() + ":Play"); }
    void ChangeScene(std::string scene) { journal->push_back(object().name() + ":ChangeScene(" + scene + ")"); }
};

// A running scene in which each test builds its buttons.
struct ButtonTest : ::testing::Test {
    Runtime runtime;
    Journal journal;

    ButtonTest() {
        runtime.scenes().addScene("Test", [](Scene&) {});
        runtime.scenes().loadScene(0);
        runtime.step();
    }
    Scene& scene() { return *runtime.activeScene(); }
    Button* button(const char* name, Object* parent = nullptr) {
        return scene().createObject(name, parent)->addComponent<Button>();
    }
};

TEST_F(ButtonTest, ClickRunsHandlersInTheOrderTheyWereAdded) {
    auto* menu = scene().createObject("menu")->addComponent<Screen>(journal);
    Button* play = button("Play");
    play->onClick.addListener([&] { journal.push_back("analytics"); });
    play->onClick.bind(menu, &Screen::Play);
    play->onClick.bind(menu, &Screen::ChangeScene, std::string("MissionTwoSelection"));
    const auto sound = play->onClick.addListener([&] { journal.push_back("sound"); });

    EXPECT_TRUE(play->click());
    EXPECT_EQ(journal, (Journal{"analytics", "menu:Play", "menu:ChangeScene(MissionTwoSelection)", "sound"}));

    journal.clear();
    play->onClick.removeListener(sound);
    play->click();
    EXPECT_EQ(journal, (Journal{"analytics", "menu:Play", "menu:ChangeScene(MissionTwoSelection)"}));
}

TEST_F(ButtonTest, AHandlerBoundToADestroyedComponentIsSkippedAndTheOthersStillRun) {
    auto* panel = scene().createObject("panel")->addComponent<Screen>(journal);
    auto* menu = scene().createObject("menu")->addComponent<Screen>(journal);
    Button* play = button("Play");
    play->onClick.bind(panel, &Screen::Play);
    play->onClick.addListener([&] { journal.push_back("sound"); });
    play->onClick.bind(menu, &Screen::Play);
    scene().destroy(&panel->object());
    runtime.step();

    EXPECT_TRUE(play->click());
    EXPECT_EQ(journal, (Journal{"sound", "menu:Play"}));
    Object* copy = scene().instantiate(play->object());
    journal.clear();
    copy->getComponent<Button>()->click();
    EXPECT_EQ(journal, (Journal{"menu:Play"})) << "a copy keeps the bindings, still skipping the gone one";
}

TEST_F(ButtonTest, AHandlerMayRemoveTheNextOneDuringAClickWhichStillRunsThisTime) {
    Button* b = button("b");
    UiEvent<>::Listener second = 0;
    b->onClick.addListener([&] {
        journal.push_back("first");
        b->onClick.removeListener(second);
    });
    second = b->onClick.addListener([&] { journal.push_back("second"); });
    b->click();
    b->click();
    EXPECT_EQ(journal, (Journal{"first", "second", "first"}));
}

TEST_F(ButtonTest, ClicksReachOnlyInteractableButtonsOnActiveObjectsButPointerHandlersIgnoreInteractable) {
    Button* b = button("level");
    b->onClick.addListener([&] { journal.push_back("click"); });
    b->onPointerDown.addListener([&] { journal.push_back("down"); });
    b->onPointerUp.addListener([&] { journal.push_back("up"); });

    b->interactable = false;  // a locked level
    EXPECT_TRUE(b->pointerDown());
    EXPECT_TRUE(b->pointerUp());
    EXPECT_FALSE(b->click());
    EXPECT_EQ(journal, (Journal{"down", "up"}));

    journal.clear();
    b->interactable = true;
    b->object().setActive(false);
    EXPECT_FALSE(b->pointerDown());
    EXPECT_FALSE(b->click());
    b->object().setActive(true);
    b->setEnabled(false);
    EXPECT_FALSE(b->pointerUp());
    EXPECT_FALSE(b->click());
    EXPECT_TRUE(journal.empty());

    b->setEnabled(true);
    EXPECT_TRUE(b->click());
    EXPECT_EQ(journal, (Journal{"click"}));
}

// Copies keep the handlers bound to components, aimed into the copy where the target was copied too;
// code's own callbacks stay with the original, whose captures the copy cannot see.
TEST_F(ButtonTest, ACopiedButtonKeepsItsBoundHandlersAimedIntoTheCopyAndDropsCallbacks) {
    auto* hud = scene().createObject("hud")->addComponent<Screen>(journal);
    Object* original = scene().createTemplate("panel");
    auto* panelScreen = original->addComponent<Screen>(journal);
    Object* buttonObject = scene().createTemplate("Play", original);
    auto* templateButton = buttonObject->addComponent<Button>();
    templateButton->onClick.bind(panelScreen, &Screen::Play);
    templateButton->onClick.addListener([&] { journal.push_back("callback"); });
    templateButton->onClick.bind(hud, &Screen::Play);

    Object* copy = scene().instantiate(*original);
    copy->setName("copy");
    auto* copiedButton = copy->findChild("Play")->getComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->onClick.listenerCount(), 2u);
    copiedButton->click();
    EXPECT_EQ(journal, (Journal{"copy:Play", "hud:Play"}));
}

}  // namespace
}  // namespace eng
