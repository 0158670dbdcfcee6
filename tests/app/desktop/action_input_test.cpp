#include <gtest/gtest.h>

#include "app/desktop/action_input.h"
#include "input_scene.h"

namespace app {
namespace {

using test::addButton;
using test::addCanvas;
using test::addStick;
using test::Journal;
using test::SceneFixture;
using test::StickEvents;
using Calls = std::vector<std::string>;

// The controls the keys work: the take-off and land buttons (one shown at a time), a pedal, two form
// buttons and the joystick.
struct ActionInputTest : SceneFixture {
    DesktopSettings settings = DesktopSettings::defaults();
    ActionInput input{runtime, settings};
    Journal* journal = nullptr;
    eng::Button* takeOff = nullptr;
    eng::Button* land = nullptr;
    plat::VirtualJoystick* stick = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        load([this](eng::Scene& s) {
            journal = s.createObject("journal")->addComponent<Journal>();
            eng::Object* hud = addCanvas(s, "Hud");
            takeOff = addButton(s, *journal, "onflymode(true)", hud, {1000, 300});
            land = addButton(s, *journal, "onflymode(false)", hud, {1000, 300});
            land->object().setActive(false);
            addButton(s, *journal, "press(throttle)", hud, {1100, 50});
            addButton(s, *journal, "start_transformationto_Obj(bike)", hud, {400, 20});
            addButton(s, *journal, "start_transformationto_Obj(plane)", hud, {520, 20});
            stick = addStick(s, hud, {20, 20}, 200);
        });
    }
};

TEST_F(ActionInputTest, AKeyTappedTapsTheFirstShownButtonOfItsAction) {
    input.press(Action::Fly);
    input.release(Action::Fly);
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(true)", "up onflymode(true)", "click onflymode(true)"}));
    takeOff->object().setActive(false);
    land->object().setActive(true);
    journal->calls.clear();
    input.press(Action::Fly);
    input.release(Action::Fly);
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(false)", "up onflymode(false)", "click onflymode(false)"}))
        << "the same key lands once the land button is the one shown";
}

TEST_F(ActionInputTest, KeysLeaveAloneWhatADialogsShadeCoversAsAFingerWould) {
    eng::Object* dialogs = addCanvas(scene(), "Dialogs", 10);
    eng::Object* shade = test::addElement(scene(), "shade", dialogs, {0, 0}, {1280, 720});
    shade->addComponent<eng::Image>();
    addButton(scene(), *journal, "Btn_Resume", shade, {600, 300});
    StickEvents sticks;
    input.press(Action::Fly);
    input.release(Action::Fly);
    input.press(Action::Pause);
    input.release(Action::Pause);
    input.press(Action::StickUp);
    input.update(false);
    runtime.step();
    EXPECT_EQ(journal->calls, (Calls{"down Btn_Resume", "up Btn_Resume", "click Btn_Resume"}));
    EXPECT_TRUE(sticks.seen.empty());

    shade->setActive(false);
    input.release(Action::StickUp);
    input.press(Action::StickUp);
    input.update(false);
    runtime.step();
    EXPECT_FALSE(sticks.seen.empty()) << "uncovered, the stick keys work again";
}

TEST_F(ActionInputTest, TwoKeysOnOneActionHoldItUntilBothLetGo) {
    input.press(Action::StickUp);
    input.press(Action::StickUp);
    input.release(Action::StickUp);
    EXPECT_EQ(journal->calls, (Calls{"down press(throttle)"}));
    EXPECT_TRUE(input.held(Action::StickUp));
    input.release(Action::StickUp);
    EXPECT_EQ(journal->calls, (Calls{"down press(throttle)", "up press(throttle)", "click press(throttle)"}));
    input.release(Action::StickUp);  // a release never pressed is ignored
    EXPECT_EQ(journal->calls.size(), 3u);
}

TEST_F(ActionInputTest, AButtonHiddenWhileItsKeyIsHeldGetsNoRelease) {
    input.press(Action::Fly);
    takeOff->object().setActive(false);
    input.release(Action::Fly);
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(true)"}));
}

TEST_F(ActionInputTest, AButtonDestroyedWhileItsKeyIsHeldGetsNoReleaseNorDoesTheOneMadeInItsPlace) {
    input.press(Action::Fly);
    scene().destroy(&takeOff->object());
    runtime.step();
    addButton(scene(), *journal, "onflymode(true)", scene().find("Hud"), {1000, 300});
    input.release(Action::Fly);
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(true)"}));
}

TEST_F(ActionInputTest, StickKeysHoldTheJoystickAndLetItGoWhenReleased) {
    StickEvents events;
    input.press(Action::StickUp);
    input.press(Action::StickRight);
    input.update(false);
    runtime.step();
    EXPECT_NEAR(stick->axis().x, 0.7071f, 1e-3f) << "diagonal keys are clamped to the unit circle";
    input.release(Action::StickUp);
    input.release(Action::StickRight);
    input.update(false);
    runtime.step();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(events.seen, (Calls{"moved playerjoystick 0.70 0.70", "ended playerjoystick 0.00 0.00"}));
}

TEST_F(ActionInputTest, TheGamepadStickHoldsTheJoystickAtItsAngleAndKeysAtRestNeverCancelADrag) {
    input.setStick({-0.5f, 0.25f});
    input.update(false);
    EXPECT_EQ(stick->axis(), (eng::Vec2{-0.5f, 0.25f}));
    input.setStick({});
    input.update(false);
    EXPECT_FALSE(stick->isHeld());
    stick->pointerDown({200, 120});  // a finger takes the stick
    input.update(true);
    input.update(false);  // the finger let go without releasing, as far as the keys know
    EXPECT_TRUE(stick->isHeld()) << "the keys, at rest, leave a stick they did not hold alone";
}

TEST_F(ActionInputTest, NextFormTapsTheFormButtonsThatAreShownInTurn) {
    input.press(Action::NextForm);
    input.release(Action::NextForm);
    input.press(Action::NextForm);
    input.release(Action::NextForm);
    input.press(Action::NextForm);
    EXPECT_EQ(journal->calls, (Calls{"down start_transformationto_Obj(bike)", "up start_transformationto_Obj(bike)",
                                     "click start_transformationto_Obj(bike)", "down start_transformationto_Obj(plane)",
                                     "up start_transformationto_Obj(plane)", "click start_transformationto_Obj(plane)",
                                     "down start_transformationto_Obj(bike)", "up start_transformationto_Obj(bike)",
                                     "click start_transformationto_Obj(bike)"}));
}

TEST_F(ActionInputTest, AnActionWithNoShownButtonDoesNothingAndReleaseAllLetsGo) {
    input.press(Action::Pause);
    input.release(Action::Pause);
    EXPECT_TRUE(journal->calls.empty());
    input.press(Action::StickUp);
    input.update(false);
    input.releaseAll();
    input.update(false);
    EXPECT_EQ(journal->calls, (Calls{"down press(throttle)", "up press(throttle)", "click press(throttle)"}));
    EXPECT_FALSE(stick->isHeld());
}

}  // namespace
}  // namespace app
