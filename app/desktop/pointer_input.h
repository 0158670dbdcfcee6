#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

#include "engine/base/ref.h"
#include "engine/ui/vec2.h"

namespace eng {
class Button;
class Runtime;
class Scene;
}  // namespace eng

namespace plat {
class VirtualJoystick;
}

namespace app {

class WindowObserver;

/// The fingers (and the mouse) on the canvas, the way a phone's touch screen drives the game's UI.
///
/// A pointer going down lands on the top-most thing drawn under it: the last shown Image, Button or
/// joystick in drawing order (a dialog's panel shields the buttons under it). On a joystick it takes
/// hold of the stick and drags it until it goes up. Otherwise the nearest Button at or above the
/// thing hit gets pointer-down; when the pointer goes up that button gets pointer-up and, if the
/// pointer is still over it, a click (which the button refuses while not interactable). Several
/// pointers work at once: one finger on the stick, one on the fire button.
///
/// Buttons and sticks can vanish while held (a scene change, a destroyed panel): every call first drops
/// holds on what is no longer shown in the running scene, without calling into it.
class PointerInput {
public:
    /// The mouse's pointer id; touch fingers use their own ids.
    static constexpr std::int64_t kMouse = -1;

    explicit PointerInput(eng::Runtime& runtime) : runtime_(runtime) {}

    /// A pointer pressed at a canvas point (reference pixels, y up).
    void down(std::int64_t pointer, eng::Vec2 canvasPoint);
    /// A held pointer moved; nothing for a pointer that is not down.
    void move(std::int64_t pointer, eng::Vec2 canvasPoint);
    /// A pointer let go at a canvas point, or off the canvas (`nullopt`: on a letterbox bar or out of
    /// the window), which releases without a click.
    void up(std::int64_t pointer, std::optional<eng::Vec2> canvasPoint);
    /// Lets go of everything without clicks: the window lost focus.
    void cancelAll();

    /// The buttons held down right now, for the pressed look; a destroyed one is not among them.
    std::unordered_set<const eng::Button*> pressed() const;
    /// True while some pointer drags a joystick (the keys then leave it alone).
    bool dragsStick() const;

    /// What is under a canvas point in the running scene: the button that would take a press, or the
    /// joystick; both null when a non-button element or nothing is hit.
    struct Hit {
        eng::Button* button = nullptr;
        plat::VirtualJoystick* stick = nullptr;
    };
    Hit hitTest(eng::Vec2 canvasPoint) const;

    /// Tells `observer` (null for none) of every touch given to a button from now on.
    void setObserver(WindowObserver* observer) { observer_ = observer; }

private:
    // A hold outlives frames, so it reads as absent once what it holds is destroyed.
    struct Hold {
        eng::Ref<eng::Button> button;
        eng::Ref<plat::VirtualJoystick> stick;
    };
    /// Forgets holds on buttons and sticks no longer shown in the running scene.
    void dropVanished();

    eng::Runtime& runtime_;
    std::map<std::int64_t, Hold> holds_;
    WindowObserver* observer_ = nullptr;
};

}  // namespace app
