#pragma once

#include "engine/ui/vec2.h"

namespace eng {
class Button;
class Component;
class Scene;
}  // namespace eng
namespace plat {
class VirtualJoystick;
}

namespace app {

/// What a finger at a canvas point lands on in `scene`: the topmost drawn image, button or joystick
/// there takes the tap. That gives the button (its own or its nearest parent's) or the joystick; both
/// are null when a plain image (a panel, a dialog's shade) or nothing is hit.
struct CanvasHit {
    eng::Button* button = nullptr;
    plat::VirtualJoystick* stick = nullptr;
};
CanvasHit hitAt(const eng::Scene& scene, eng::Vec2 canvasPoint);

/// A finger could work `control` (a button or a joystick) right now: it is shown and a tap at the
/// centre of its element lands on it, so nothing drawn over it, such as a dialog's shade, takes the tap.
/// Keys and gamepads go through this, so they only do what a finger could.
bool reachable(const eng::Scene& scene, const eng::Component* control);

}  // namespace app
