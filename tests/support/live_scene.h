#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng::testing {

/// Loads an empty scene named `name` into `runtime` and runs its first frame, so that objects and
/// components a test adds afterwards awake at once, as in a running game.
inline Scene& liveEmptyScene(Runtime& runtime, const std::string& name = "Test") {
    runtime.scenes().addScene(name, [](Scene&) {});
    runtime.scenes().loadScene(name);
    runtime.step();
    return *runtime.activeScene();
}

}  // namespace eng::testing
