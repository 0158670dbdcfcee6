#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "app/desktop/desktop_settings.h"
#include "app/desktop/menu_focus.h"
#include "engine/base/ref.h"
#include "engine/base/signal.h"
#include "engine/ui/vec2.h"

namespace eng {
class Button;
class Runtime;
}  // namespace eng

namespace plat {
class VirtualJoystick;
}

namespace app {

class WindowObserver;

/// Keys and gamepad buttons working the game's on-screen controls, as a finger would.
///
/// An action held down presses the first shown button of its list (pointer-down); letting go releases
/// it and clicks it, so a key tapped is a button tapped and a key held is a pedal held. The four stick
/// actions also hold the virtual joystick that way (unless a pointer is dragging it), and the gamepad's
/// stick holds it at any angle. Several keys and buttons can hold one action: it ends when the last
/// lets go. Actions of the window itself (screenshot, overlay, full screen) are not handled here.
///
/// A screen with no joystick a finger could reach (none shown, or a card over it such as the pause
/// card) is a menu: there a key or button works its menu actions first, moving the focus between the
/// buttons (MenuFocus, the window's "?" and OPTIONS among them), pressing the focused one, or pressing
/// the way back. A press of the window's own focused button is not pressed here: the window asks
/// windowButtonPressed first and opens its panel. The first of them with something to do takes the
/// press; when none has (no focus to press, no way back on the screen) the key works its level actions
/// as it would in a level, so Enter with no focus still starts the mission. The gamepad's stick moves
/// the focus once each time it is pushed past half way. Where the joystick is in reach the menu actions
/// do nothing and the focus is cleared.
class ActionInput {
public:
    ActionInput(eng::Runtime& runtime, const DesktopSettings& settings);

    /// A key or gamepad button `control` (any id the caller keeps apart) went down, bound to `menu` and
    /// `level` actions, or went up: the one place that decides what it works. Its release lets go of
    /// what its press worked, whatever the screen shows by then.
    void controlDown(int control, const std::vector<Action>& menu, const std::vector<Action>& level);
    void controlUp(int control);

    /// A key or gamepad button bound to `action` went down or up (key repeats are not presses).
    void press(Action action);
    void release(Action action);
    /// The gamepad's stick, each axis -1..1 with its dead zone already taken out; (0, 0) is at rest.
    void setStick(eng::Vec2 axis);
    /// Lets go of everything (the window lost focus).
    void releaseAll();
    /// Called once a frame before the game's frame: brings the joystick in line with what is held.
    /// `pointerOnStick` is true while a finger or the mouse drags it, which then has the stick.
    void update(bool pointerOnStick);

    /// Whether `action` has something to work on the screen now, as a press would find it: its on-screen
    /// button (for the stick actions also the joystick; for the next form any other form's button), or
    /// for a menu action something to move to, press or go back with. The window's own actions are
    /// not the screen's and always false.
    bool available(Action action) const;

    /// True while some key or button holds `action`.
    bool held(Action action) const { return holds_[static_cast<std::size_t>(action)] > 0; }

    /// The window's button a press of a control bound to `menu` would press now: the focus is on it
    /// and pressing the focus is what the control would do.
    std::optional<WindowButton> windowButtonPressed(const std::vector<Action>& menu) const;

    /// The button to draw the focus on.
    std::optional<FocusTarget> focusShown() const;
    /// The mouse or a finger was used: the focus hides until the next move.
    void pointerUsed() { focus_.hide(); }

    /// Tells `observer` (null for none) of every touch given to a button from now on.
    void setObserver(WindowObserver* observer) { observer_ = observer; }

private:
    /// True while the running scene shows no joystick a finger could reach.
    bool navigates() const;
    /// The menu action of `menu` a press would work now, if the screen is a menu and one has something to do.
    std::optional<Action> menuActionFor(const std::vector<Action>& menu) const;
    /// Whether the menu action `action` has something to do on this screen (it is then pressed).
    bool takes(Action action) const;
    void pressMenu(Action action);
    void moveFocusWithStick();

    /// The first shown button of `action`'s list in the running scene, or null.
    eng::Button* findButton(Action action) const;
    /// `button` if it is still a shown button of `action`'s list (it may have gone since it was pressed).
    eng::Button* stillThere(Action action, eng::Button* button) const;
    plat::VirtualJoystick* findStick() const;
    void tapNextForm();

    eng::Runtime& runtime_;
    const DesktopSettings& settings_;
    std::array<int, kActionCount> holds_{};
    std::array<eng::Ref<eng::Button>, kActionCount> pressedButton_{};
    eng::Vec2 stick_;
    // What this input last told the joystick, so it only speaks on a change and never cancels a drag.
    eng::Ref<plat::VirtualJoystick> heldStick_;
    std::optional<eng::Vec2> appliedAxis_;
    int lastForm_ = -1;
    MenuFocus focus_;
    eng::Connection sceneLoaded_;
    std::optional<FocusDirection> stickPushed_;
    std::map<int, std::vector<Action>> worked_;  // what each control held down pressed
    WindowObserver* observer_ = nullptr;
};

}  // namespace app
