/*
 * Works the menu focus by key, gamepad and stick over a small scene of buttons, and checks which
 * button holds the focus and which down, up and click calls reach the journal. A press goes in
 * with two lists from the default bindings, the menu's actions and the level's, and the scene on
 * show settles which of them counts: a reachable joystick means a level, anything else a menu. The
 * journal gathers calls for a whole test, so tests with several phases clear it in between. After
 * a change of scene an update has to run before the input reflects it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/action_input.h"
#include "app/desktop/input_bindings.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "menu_scene.h"

namespace app {
namespace {

using test::SceneFixture;
using Calls = std::vector<std::string>;

// Gamepad buttons' ids here, apart from the keys' scancodes, as the window keeps them.
constexpr int kPad = 1 << 24;

// The menu screen worked through the default bindings, key by key, as the window works it.
struct MenuNavigationTest : SceneFixture {
    test::MenuScene menu;
    // Members are built in the order they are declared, so the settings and the log must stay
    // above the bindings and the input that take them.
    DesktopSettings settings = DesktopSettings::defaults();
    eng::Log log;
    InputBindings bindings{settings, log};
    ActionInput input{runtime, settings};

    void SetUp() override {
        // An override replaces the base fixture's set-up, so it has to be called by hand, and
        // before the scene is loaded.
        SceneFixture::SetUp();
        load([this](eng::Scene& s) { menu.build(s); });
    }
    // Leaves the key held and runs no update, so a test can look at the state between press and
    // release. The scancode is also the id by which keyUp finds the same press again.
    void keyDown(SDL_Scancode code, bool shift = false) {
        input.controlDown(code, bindings.menuForKey(code, shift), bindings.forKey(code, shift));
    }
    void keyUp(SDL_Scancode code) { input.controlUp(code); }
    void key(SDL_Scancode code, bool shift = false) {
        keyDown(code, shift);
        keyUp(code);
        input.update(false);
    }
    void pad(SDL_GameControllerButton button) {
        // The offset keeps the two kinds of id apart: button A is 0 in SDL and becomes 16777216
        // here, far above the highest scancode.
        input.controlDown(kPad + button, bindings.menuForButton(button), bindings.forButton(button));
        input.controlUp(kPad + button);
        input.update(false);
    }
    // Gives "none" both when no focus is shown and when the focus shown is on something without a
    // button.
    std::string focused() const {
        const auto target = input.focusShown();
        return target && target->button ? target->button->object().name() : "none";
    }
    Calls& calls() { return menu.journal->calls; }
    static Calls tap(const std::string& name) { return {"down " + name, "up " + name, "click " + name}; }
};

TEST_F(MenuNavigationTest, EnterAndTheAButtonPressTheFocusedButtonAsATapWould) {
    test::addButton(scene(), *menu.journal, "PlayGame", menu.canvas, {500, 100});
    test::addButton(scene(), *menu.journal, "changeweaponsystem", menu.canvas, {800, 100});
    // The first Down only brings the focus up, on OnBtnBack; the second moves it to OnBtnLevel1
    // below.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(focused(), "OnBtnLevel1");
    keyDown(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), (Calls{"down OnBtnLevel1"}));
    keyUp(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), tap("OnBtnLevel1")) << "and not the Confirm button";
    calls().clear();
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(calls(), tap("OnBtnLevel2")) << "the d-pad moves, A presses, and neither fires nor picks a weapon";
}

TEST_F(MenuNavigationTest, ShiftTabGoesBackwardsAndWrapsToTheLast) {
    // MoreApps lies under the banner and the dialog is closed, so the last button in reach is
    // OnBtnLevel6. The next step back passes over the locked OnBtnLevel5 to OnBtnLevel4.
    key(SDL_SCANCODE_TAB, true);
    EXPECT_EQ(focused(), "OnBtnLevel6");
    key(SDL_SCANCODE_TAB, true);
    EXPECT_EQ(focused(), "OnBtnLevel4");
    key(SDL_SCANCODE_TAB);
    EXPECT_EQ(focused(), "OnBtnLevel6");
}

TEST_F(MenuNavigationTest, EnterWithNoFocusOrAHiddenOneWorksTheConfirmButton) {
    test::addButton(scene(), *menu.journal, "PlayGame", menu.canvas, {500, 100});
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), tap("PlayGame"));
    calls().clear();
    // Brings up a focus, so that there is one for the pointer to hide before Enter is tried again.
    key(SDL_SCANCODE_RIGHT);
    input.pointerUsed();
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), tap("PlayGame")) << "the mouse hid the focus";
}

TEST_F(MenuNavigationTest, EscapeAndBPressTheFirstWayBackAFingerCouldReach) {
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(calls(), tap("OnBtnBack"));
    calls().clear();
    menu.dialog->setActive(true);
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(calls(), tap("ButtonNo")) << "the dialog covers OnBtnBack";
}

TEST_F(MenuNavigationTest, TheGamepadStickMovesTheFocusOncePerPush) {
    // One push stands for one frame: the stick's position, then the update that acts on it.
    const auto push = [&](eng::Vec2 axis) {
        input.setStick(axis);
        input.update(false);
    };
    push({0.9f, 0});
    push({0.95f, 0.1f});
    EXPECT_EQ(focused(), "OnBtnBack") << "held over: one move, the first focus";
    push({0, 0});
    // The larger axis gives the direction: 0.2 across against 0.8 down moves down.
    push({0.2f, -0.8f});
    EXPECT_EQ(focused(), "OnBtnLevel1");
    push({0.1f, -0.9f});
    // The stick need not come back to the centre: 0.3 on both axes is low enough for the push of
    // 0.6 to count as a new one.
    push({0.3f, 0.3f});
    push({0, -0.6f});
    EXPECT_EQ(focused(), "OnBtnLevel4") << "back under half way lets it move again";
}

TEST_F(MenuNavigationTest, AKeyHeldWhileTheScreenChangesLetsGoOnlyOfWhatItPressed) {
    test::addButton(scene(), *menu.journal, "PlayGame", menu.canvas, {500, 100});
    key(SDL_SCANCODE_TAB);
    keyDown(SDL_SCANCODE_RETURN);
    menu.dialog->setActive(true);
    // The update runs while Enter is still held, so the focus has moved on to the dialog by the
    // time the key comes up. The release must not click ButtonYes, which never had the press.
    input.update(false);
    keyUp(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), (Calls{"down OnBtnBack"})) << "covered before it was let go: no click, and no Confirm";
    EXPECT_EQ(focused(), "ButtonYes");
}

TEST_F(MenuNavigationTest, WhereAJoystickIsShownTheKeysWorkTheLevelAsBefore) {
    test::addStick(scene(), menu.canvas, {20, 20}, 150);
    test::addButton(scene(), *menu.journal, "Pasue", menu.canvas, {1100, 600});
    test::addButton(scene(), *menu.journal, "StartMission", menu.canvas, {500, 100});
    test::addButton(scene(), *menu.journal, "start_transformationto_Obj(bike)", menu.canvas, {800, 100});
    // Down steers the stick and leaves nothing in the journal, so the three taps expected below
    // come from Tab, Escape and Enter, in that order.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_TAB);
    key(SDL_SCANCODE_ESCAPE);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(focused(), "none");
    Calls expected = tap("start_transformationto_Obj(bike)");
    for (const char* name : {"Pasue", "StartMission"})
        for (const std::string& call : tap(name)) expected.push_back(call);
    EXPECT_EQ(calls(), expected);
    // No keyUp follows, since the stick is to be found held.
    keyDown(SDL_SCANCODE_UP);
    input.update(false);
    EXPECT_TRUE(scene().find("playerjoystick")->getComponent<plat::VirtualJoystick>()->isHeld())
        << "Up holds the stick";
}

TEST_F(MenuNavigationTest, AJoystickComingUpClearsTheFocus) {
    key(SDL_SCANCODE_TAB);
    plat::VirtualJoystick* stick = test::addStick(scene(), menu.canvas, {20, 20}, 150);
    input.update(false);
    EXPECT_EQ(focused(), "none");
    stick->object().setActive(false);
    input.update(false);
    EXPECT_EQ(focused(), "none") << "a menu again, with no focus until a key asks for it";
}

TEST_F(MenuNavigationTest, AJoystickUnderACardLeavesTheCardToTheFocus) {
    plat::VirtualJoystick* stick = test::addStick(scene(), menu.canvas, {20, 20}, 150);
    menu.dialog->setActive(true);  // its shade covers the stick as the pause card's does
    input.update(false);
    // Down brings the focus up on ButtonYes and Right takes it to ButtonNo, so Enter has to tap
    // ButtonNo alone.
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "ButtonYes");
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(calls(), tap("ButtonNo"));
    EXPECT_FALSE(stick->isHeld()) << "the arrows moved the focus, not the stick under the card";
    menu.dialog->setActive(false);
    input.update(false);
    EXPECT_EQ(focused(), "none");
    keyDown(SDL_SCANCODE_UP);
    input.update(false);
    EXPECT_TRUE(stick->isHeld()) << "the stick is the player's again";
}

}  // namespace
}  // namespace app
