/*
 * Presses, moves and releases pointers at canvas points and checks what the buttons and the
 * joystick make of them. A press goes to the topmost thing under the point and stays tied to its
 * pointer id until that id is let go, so several fingers can work side by side. Buttons report to
 * the journal and the joystick to its own list of events, which fills as the runtime steps.
 */
#include <gtest/gtest.h>

#include "app/desktop/pointer_input.h"
#include "input_scene.h"

namespace app {
namespace {

using test::addButton;
using test::addCanvas;
using test::addElement;
using test::addStick;
using test::Journal;
using test::SceneFixture;
using test::StickEvents;
using Calls = std::vector<std::string>;

// A canvas with two buttons side by side, a panel over the right half of the second one on a canvas
// drawn later, and a joystick at the bottom left.
struct PointerInputTest : SceneFixture {
    // Filled by SetUp when the scene is loaded; they point to objects of that scene, and a test
    // that destroys one must not use its pointer afterwards.
    Journal* journal = nullptr;
    eng::Button* play = nullptr;
    eng::Button* shop = nullptr;
    eng::Object* panel = nullptr;
    plat::VirtualJoystick* stick = nullptr;
    PointerInput input{runtime};

    void SetUp() override {
        SceneFixture::SetUp();
        load([this](eng::Scene& s) {
            journal = s.createObject("journal")->addComponent<Journal>();
            eng::Object* hud = addCanvas(s, "Hud", 0);
            play = addButton(s, *journal, "Play", hud, {100, 300});
            shop = addButton(s, *journal, "Shop", hud, {300, 300});
            // The higher canvas order, 5 against 0, puts the dialog above the HUD. Its panel
            // starts at x 350 and so leaves the left part of Shop, from x 300, open to a press.
            eng::Object* dialog = addCanvas(s, "Dialog", 5);
            panel = addElement(s, "Panel", dialog, {350, 250}, {200, 200});
            panel->addComponent<eng::Image>();
            stick = addStick(s, hud, {20, 20}, 200);
        });
    }
};

TEST_F(PointerInputTest, APressReleasedOnTheButtonRunsDownUpAndClick) {
    input.down(PointerInput::kMouse, {150, 350});
    EXPECT_TRUE(input.pressed().contains(play)) << "held: drawn pressed";
    // Let go a little way from where it went down, but still on Play, which is enough for a click.
    input.up(PointerInput::kMouse, eng::Vec2{160, 340});
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
    EXPECT_TRUE(input.pressed().empty());
}

TEST_F(PointerInputTest, SlidingOffTheButtonBeforeLettingGoReleasesWithoutAClick) {
    input.down(PointerInput::kMouse, {150, 350});
    // Nothing lies under this point. Play still gets its up, so it is not left held, but no click.
    input.up(PointerInput::kMouse, eng::Vec2{700, 600});
    input.down(PointerInput::kMouse, {150, 350});
    input.up(PointerInput::kMouse, std::nullopt);  // let go on a letterbox bar
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "down Play", "up Play"}));
}

TEST_F(PointerInputTest, TheTopMostThingDrawnTakesThePress) {
    input.down(PointerInput::kMouse, {320, 320});  // the left part of Shop, beside the panel
    input.up(PointerInput::kMouse, eng::Vec2{320, 320});
    input.down(PointerInput::kMouse, {380, 320});  // Shop under the dialog's panel: shielded
    input.up(PointerInput::kMouse, eng::Vec2{380, 320});
    EXPECT_EQ(journal->calls, (Calls{"down Shop", "up Shop", "click Shop"}));
    // The same point as before now reaches Shop, as a panel that is not active shields nothing.
    panel->setActive(false);
    input.down(PointerInput::kMouse, {380, 320});
    input.up(PointerInput::kMouse, eng::Vec2{380, 320});
    EXPECT_EQ(journal->calls.back(), "click Shop") << "with the panel gone the button is on top";
}

TEST_F(PointerInputTest, ANotInteractableButtonStillGetsDownAndUpButNoClick) {
    // The flag takes away only the click; the button is still hit and still told of down and up.
    play->interactable = false;
    input.down(PointerInput::kMouse, {150, 350});
    input.up(PointerInput::kMouse, eng::Vec2{150, 350});
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play"}));
}

TEST_F(PointerInputTest, AButtonThatGoesAwayWhileHeldIsLeftAlone) {
    input.down(PointerInput::kMouse, {150, 350});
    scene().destroy(&play->object());
    runtime.step();  // the destroy happens at the end of the frame
    // The play pointer is no longer valid after the step, so the test asks whether the set is
    // empty and does not look the button up.
    EXPECT_TRUE(input.pressed().empty()) << "a destroyed button is not drawn pressed";
    input.up(PointerInput::kMouse, eng::Vec2{150, 350});
    EXPECT_EQ(journal->calls, (Calls{"down Play"}));
    EXPECT_TRUE(input.pressed().empty());
}

TEST_F(PointerInputTest, TwoFingersWorkAtOnce) {
    input.down(1, {150, 350});
    input.down(2, {320, 350});
    // The finger that went down last is let go first. Each release has to find its own button by
    // the id, with the other one still held.
    input.up(2, eng::Vec2{320, 350});
    input.up(1, eng::Vec2{150, 350});
    EXPECT_EQ(journal->calls, (Calls{"down Play", "down Shop", "up Shop", "click Shop", "up Play", "click Play"}));
}

TEST_F(PointerInputTest, DraggingTheJoystickRaisesMovedEventsUntilLetGo) {
    StickEvents events;
    input.down(7, {120, 120});  // the stick's centre: held at rest
    EXPECT_TRUE(input.dragsStick());
    // The stick is 200 wide from (20, 20), so its centre is (120, 120) and its reach 100. A point
    // 100 to the right gives 1.00 across.
    input.move(7, {220, 120});  // to the right edge
    runtime.step();
    // 50 below the centre out of 100 gives -0.5, as y grows upwards. The sideways part falls back
    // to 0, so the position is taken afresh from the point and not added up.
    input.move(7, {120, 70});  // halfway down
    runtime.step();
    input.up(7, eng::Vec2{120, 70});
    runtime.step();
    EXPECT_EQ(events.seen, (Calls{"moved playerjoystick 1.00 0.00", "moved playerjoystick 0.00 -0.5",
                                  "ended playerjoystick 0.00 0.00"}));
    EXPECT_FALSE(input.dragsStick());
    EXPECT_TRUE(journal->calls.empty()) << "a stick is not a button";
}

TEST_F(PointerInputTest, APressOnNothingDoesNothing) {
    input.down(PointerInput::kMouse, {1000, 600});
    input.up(PointerInput::kMouse, eng::Vec2{1000, 600});
    EXPECT_TRUE(journal->calls.empty());
    // A miss still returns a result, one whose button is null.
    EXPECT_EQ(input.hitTest({1000, 600}).button, nullptr);
}

}  // namespace
}  // namespace app
