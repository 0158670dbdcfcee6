#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {
class Runtime;
}

namespace app {

/// What a script's NAME reaches: the first `T` on the active objects named `name` in scene order, or
/// null. The recorder names a button or joystick only where this finds that very one.
template <class T>
T* namedComponent(const eng::Scene& scene, const std::string& name) {
    for (eng::Object* object : scene.findAll(name))
        if (T* component = object->getComponent<T>()) return component;
    return nullptr;
}

/// What the driver does to the scene as a player's fingers would. Each returns why it could not, or
/// nothing when it did.

/// Pointer down, up and click (as asked) on the first active, interactable button named `name`.
std::optional<std::string> pressButton(eng::Runtime& runtime, const std::string& name, bool down, bool up, bool click);
/// Holds the joystick on the object `name` at (x, y) until released.
std::optional<std::string> holdStick(eng::Runtime& runtime, const std::string& name, double x, double y);
std::optional<std::string> releaseStick(eng::Runtime& runtime, const std::string& name);
/// Delivers a push message: args are OPENED SENDER KEY=VALUE ...
std::optional<std::string> deliverPush(eng::Runtime& runtime, const std::vector<std::string>& args);

}  // namespace app
