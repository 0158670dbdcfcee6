#include "app/desktop/action_input.h"

#include "app/desktop/canvas_hit.h"
#include "app/desktop/canvas_walk.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

namespace {

constexpr std::array<Action, 5> kForms{Action::FormRobot, Action::FormCar, Action::FormBike, Action::FormHelicopter,
                                       Action::FormPlane};

std::size_t slot(Action a) { return static_cast<std::size_t>(a); }

}  // namespace

ActionInput::ActionInput(eng::Runtime& runtime, const DesktopSettings& settings)
    : runtime_(runtime), settings_(settings) {}

eng::Button* ActionInput::findButton(Action action) const {
    const eng::Scene* scene = runtime_.activeScene();
    const auto list = settings_.buttons.find(action);
    if (!scene || list == settings_.buttons.end()) return nullptr;
    for (const std::string& name : list->second)
        for (eng::Object* object : scene->findAll(name))
            if (auto* button = object->getComponent<eng::Button>(); reachable(*scene, button)) return button;
    return nullptr;
}

eng::Button* ActionInput::stillThere(Action action, eng::Button* button) const {
    const eng::Scene* scene = runtime_.activeScene();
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
            if (auto* stick = object.getComponent<plat::VirtualJoystick>(); !found && reachable(*scene, stick))
                found = stick;
        });
    return found;
}

void ActionInput::press(Action action) {
    if (holds_[slot(action)]++ > 0) return;
    if (action == Action::NextForm) return tapNextForm();
    if (eng::Button* button = findButton(action)) {
        pressedButton_[slot(action)] = button;
        button->pointerDown();
        for (std::size_t i = 0; i < kForms.size(); ++i)
            if (kForms[i] == action) lastForm_ = static_cast<int>(i);
    }
}

void ActionInput::release(Action action) {
    if (holds_[slot(action)] == 0 || --holds_[slot(action)] > 0) return;
    eng::Button* button = stillThere(action, std::exchange(pressedButton_[slot(action)], nullptr));
    if (!button) return;
    button->pointerUp();
    // The pointer-up handlers may hide it; a hidden button takes no click.
    if (stillThere(action, button)) button->click();
}

void ActionInput::tapNextForm() {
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
        holds_[static_cast<std::size_t>(a)] = 1;
        release(static_cast<Action>(a));
    }
    stick_ = {};
}

void ActionInput::update(bool pointerOnStick) {
    plat::VirtualJoystick* stick = findStick();
    if (stick != heldStick_) {  // a new scene or another stick: start afresh with it
        heldStick_ = stick;
        appliedAxis_.reset();
    }
    if (!stick || pointerOnStick) {
        appliedAxis_.reset();
        return;
    }
    eng::Vec2 axis = stick_;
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
