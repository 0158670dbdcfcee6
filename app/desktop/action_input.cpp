/*
 * Turns key, button and stick events into touches on the screen's buttons and joystick, or into
 * moves of the menu focus. controlDown picks the actions, records them in worked_ and passes them
 * to press, and controlUp hands that same list to release. Between them, holds_ counts the holders
 * of each action, so only the first press and the last release reach a button. setStick merely
 * stores the axis: update, run once a frame, applies it to the focus on a menu or to the joystick
 * elsewhere. The helpers look up buttons and sticks afresh, as the screen can change between a
 * press and its release.
 */
#include "app/desktop/action_input.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/button_touch.h"
#include "app/desktop/canvas_hit.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

namespace {

// The order here is the order in which tapNextForm cycles, and lastForm_ is an index into this
// array.
constexpr std::array<Action, 5> kForms{Action::FormRobot, Action::FormCar, Action::FormBike, Action::FormHelicopter,
                                       Action::FormPlane};

std::size_t slot(Action a) { return static_cast<std::size_t>(a); }

// The gamepad's stick moves the focus once each time it is pushed this far (after its dead zone).
constexpr float kStickStep = 0.5f;

std::optional<FocusDirection> directionOf(Action a) {
    switch (a) {
        case Action::FocusUp: return FocusDirection::Up;
        case Action::FocusDown: return FocusDirection::Down;
        case Action::FocusLeft: return FocusDirection::Left;
        case Action::FocusRight: return FocusDirection::Right;
        default: return std::nullopt;
    }
}

bool stepsFocus(Action a) { return a == Action::FocusNext || a == Action::FocusPrevious; }

}  // namespace

ActionInput::ActionInput(eng::Runtime& runtime, const DesktopSettings& settings)
    : runtime_(runtime), settings_(settings) {
    // The Back list is looked up again at each scene load, since settings_ is a reference and not
    // a copy. With no such list the focus gets an empty one.
    sceneLoaded_ = runtime_.scenes().sceneLoaded.connect([this](eng::Scene*) {
        const auto back = settings_.buttons.find(Action::Back);
        focus_.newScene(back != settings_.buttons.end() ? back->second : std::vector<std::string>{});
    });
}

eng::Button* ActionInput::findButton(Action action) const {
    const eng::Scene* scene = runtime_.activeScene();
    if (scene && action == Action::PressFocused) {
        const auto focused = focus_.shown(*scene);
        return focused ? focused->button : nullptr;  // the window's own buttons are the window's to press
    }
    const auto list = settings_.buttons.find(action);
    if (!scene || list == settings_.buttons.end()) return nullptr;
    // The order of names in the settings is a priority: a reachable button of the first name wins
    // over one of the second.
    for (const std::string& name : list->second)
        for (eng::Object* object : scene->findAll(name))
            if (auto* button = object->getComponent<eng::Button>(); reachable(*scene, button)) return button;
    return nullptr;
}

// Checks the very button that took the press instead of calling findButton again, which could by
// now return another button earlier in the list. For PressFocused only reachability counts,
// because the focus may have moved on since the press.
eng::Button* ActionInput::stillThere(Action action, eng::Button* button) const {
    const eng::Scene* scene = runtime_.activeScene();
    if (button && scene && action == Action::PressFocused) return reachable(*scene, button) ? button : nullptr;
    const auto list = settings_.buttons.find(action);
    if (!button || !scene || list == settings_.buttons.end()) return nullptr;
    for (const std::string& name : list->second)
        for (eng::Object* object : scene->findAll(name))
            for (eng::Button* candidate : object->getComponents<eng::Button>())
                if (candidate == button && reachable(*scene, candidate)) return button;
    return nullptr;
}

plat::VirtualJoystick* ActionInput::findStick() const {
    plat::VirtualJoystick* found = nullptr;
    if (const eng::Scene* scene = runtime_.activeScene())
        forEachCanvasObject(*scene, [&](const eng::Object& object) {
            // The walk cannot be cut short from this callback, so `!found` keeps the first
            // reachable stick and ignores later ones.
            if (auto* stick = object.getComponent<plat::VirtualJoystick>(); !found && reachable(*scene, stick))
                found = stick;
        });
    return found;
}

bool ActionInput::navigates() const {
    // A joystick under a card (the pause card's shade) is no more the player's than the buttons there.
    return runtime_.activeScene() && !findStick();
}

// Dereferences the active scene unchecked, so callers must have seen navigates() return true
// first.
bool ActionInput::takes(Action action) const {
    const eng::Scene& scene = *runtime_.activeScene();
    if (directionOf(action) || stepsFocus(action)) return !MenuFocus::focusable(scene).empty();
    if (action == Action::PressFocused) return focus_.shown(scene).has_value();
    return findButton(action) != nullptr;
}

std::optional<Action> ActionInput::menuActionFor(const std::vector<Action>& menu) const {
    if (!navigates()) return std::nullopt;
    // The order of the control's menu list decides: bound to PressFocused and then Back, it goes
    // back only while no focus is shown.
    const auto first = std::find_if(menu.begin(), menu.end(), [&](Action a) { return takes(a); });
    return first != menu.end() ? std::optional(*first) : std::nullopt;
}

std::optional<WindowButton> ActionInput::windowButtonPressed(const std::vector<Action>& menu) const {
    // An empty optional also compares unequal to PressFocused, so this covers a screen that is not
    // a menu. Past this line an active scene is certain.
    if (menuActionFor(menu) != Action::PressFocused) return std::nullopt;
    const auto focused = focus_.shown(*runtime_.activeScene());
    return focused ? focused->window : std::nullopt;
}

bool ActionInput::available(Action action) const {
    // Enter presses the focus it is about to give, so it is there wherever the focus can go.
    if (action == Action::PressFocused) return navigates() && takes(Action::FocusNext);
    if (isMenuAction(action)) return navigates() && takes(action);
    if (action == Action::NextForm)
        return std::any_of(kForms.begin(), kForms.end(), [&](Action form) { return findButton(form) != nullptr; });
    // The range test needs the four stick actions to stay adjacent in Action, with StickUp first
    // and StickRight last.
    const bool stickAction = action >= Action::StickUp && action <= Action::StickRight;
    return findButton(action) != nullptr || (stickAction && findStick() != nullptr);
}

void ActionInput::controlDown(int control, const std::vector<Action>& menu, const std::vector<Action>& level) {
    std::vector<Action>& worked = worked_[control];
    if (!worked.empty()) return;  // down twice without an up
    if (const auto first = menuActionFor(menu)) worked = {*first};
    // Level actions are a fallback for the whole press: once a menu action is chosen, none of them
    // is worked.
    if (worked.empty()) worked = level;
    for (Action a : worked) press(a);
}

void ActionInput::controlUp(int control) {
    const auto it = worked_.find(control);
    if (it == worked_.end()) return;
    // The list leaves the map before any release runs, so button handlers called from there find
    // this control already up.
    const std::vector<Action> worked = std::move(it->second);
    worked_.erase(it);
    for (Action a : worked) release(a);
}

// Expects a direction or one of the two step actions; whatever is not a direction counts as a
// step, backwards only for FocusPrevious.
void ActionInput::pressMenu(Action action) {
    const eng::Scene* scene = runtime_.activeScene();
    if (!scene) return;
    if (const auto direction = directionOf(action)) {
        focus_.move(*scene, *direction);
    } else {
        focus_.step(*scene, action == Action::FocusPrevious);
    }
}

std::optional<FocusTarget> ActionInput::focusShown() const {
    const eng::Scene* scene = runtime_.activeScene();
    return scene ? focus_.shown(*scene) : std::nullopt;
}

void ActionInput::press(Action action) {
    // The count rises even when nothing else happens, so that each release has a press to match.
    // With two keys on one action it goes 0, 1, 2, and only the first key gets past this line.
    if (holds_[slot(action)]++ > 0) return;
    if (action == Action::NextForm) return tapNextForm();
    if (directionOf(action) || stepsFocus(action)) return pressMenu(action);
    if (eng::Button* button = findButton(action)) {
        // Remembered so that release can end the touch on this same button. Focus moves and
        // NextForm return earlier and leave the slot empty, which makes their release do nothing
        // but count down.
        pressedButton_[slot(action)] = button;
        touchButton(*button, ButtonTouch::Down, observer_);
        // A form chosen by its own key is noted too, so the next NextForm carries on from there.
        for (std::size_t i = 0; i < kForms.size(); ++i)
            if (kForms[i] == action) lastForm_ = static_cast<int>(i);
    }
}

void ActionInput::release(Action action) {
    // A release without a press, such as a key let go after releaseAll, stops at the zero test and
    // cannot drive the count negative.
    if (holds_[slot(action)] == 0 || --holds_[slot(action)] > 0) return;
    // The slot is emptied before any handler runs, so one touch cannot be ended twice.
    eng::Button* button = stillThere(action, std::exchange(pressedButton_[slot(action)], nullptr));
    if (!button) return;
    touchButton(*button, ButtonTouch::Up, observer_);
    // The pointer-up handlers may hide it; a hidden button takes no click.
    if (stillThere(action, button)) touchButton(*button, ButtonTouch::Click, observer_);
}

void ActionInput::tapNextForm() {
    // Starts just after the last form and tries each form once, the last one itself at the end.
    // With lastForm_ at 3 the order is 4, 0, 1, 2, 3; the initial -1 makes the first try index 0.
    for (std::size_t step = 1; step <= kForms.size(); ++step) {
        const auto next =
            static_cast<std::size_t>((lastForm_ + static_cast<int>(step)) % static_cast<int>(kForms.size()));
        if (findButton(kForms[next])) {
            press(kForms[next]);
            release(kForms[next]);
            return;
        }
    }
}

void ActionInput::setStick(eng::Vec2 axis) { stick_ = axis; }

void ActionInput::releaseAll() {
    for (int a = 0; a < kActionCount; ++a) {
        if (holds_[static_cast<std::size_t>(a)] == 0) continue;
        // However many controls hold the action, one release must end it, so a count of 3 is cut
        // to 1 before release takes it to 0.
        holds_[static_cast<std::size_t>(a)] = 1;
        release(static_cast<Action>(a));
    }
    // With the lists gone, the late key-up of a control held until now finds no entry in controlUp
    // and is ignored.
    worked_.clear();
    stick_ = {};
}

void ActionInput::moveFocusWithStick() {
    std::optional<FocusDirection> pushed;
    if (std::max(std::abs(stick_.x), std::abs(stick_.y)) > kStickStep) {
        // The larger axis decides and a tie goes to the vertical: (0.7, 0.4) is Right, (0.6, 0.6)
        // is Up.
        if (std::abs(stick_.x) > std::abs(stick_.y)) {
            pushed = stick_.x > 0 ? FocusDirection::Right : FocusDirection::Left;
        } else {
            pushed = stick_.y > 0 ? FocusDirection::Up : FocusDirection::Down;
        }
    }
    // Moves only when the direction changes, so holding the stick does not repeat. Rolling it from
    // Right to Up without passing the centre counts as a new push.
    if (pushed && pushed != stickPushed_) focus_.move(*runtime_.activeScene(), *pushed);
    stickPushed_ = pushed;
}

void ActionInput::update(bool pointerOnStick) {
    // On a menu findStick returns null, so after this branch update ends at the early return
    // below.
    if (navigates()) {
        focus_.follow(*runtime_.activeScene());
        moveFocusWithStick();
    } else {
        focus_.clear();
        stickPushed_.reset();
    }
    plat::VirtualJoystick* stick = findStick();
    if (stick != heldStick_) {  // a new scene or another stick: start afresh with it
        heldStick_ = stick;
        appliedAxis_.reset();
    }
    if (!stick || pointerOnStick) {
        // Forgetting the applied axis makes a key still held after the drag apply again, while an
        // axis at rest then sends no release.
        appliedAxis_.reset();
        return;
    }
    eng::Vec2 axis = stick_;
    // Keys count only while the gamepad's stick is exactly at rest. Opposite keys cancel out:
    // Right and Left give x = 0, and Right and Up give (1, 1).
    if (axis == eng::Vec2{}) {
        const auto on = [&](Action a) { return held(a) ? 1.0f : 0.0f; };
        axis = {on(Action::StickRight) - on(Action::StickLeft), on(Action::StickUp) - on(Action::StickDown)};
    }
    if (appliedAxis_ && *appliedAxis_ == axis) return;
    // Only a stick this input was holding is let go: a stick at rest is left to its own events.
    if (axis == eng::Vec2{}) {
        if (appliedAxis_ && *appliedAxis_ != eng::Vec2{}) stick->release();
    } else {
        stick->hold(axis);
    }
    appliedAxis_ = axis;
}

}  // namespace app
