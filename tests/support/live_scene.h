#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace test {

/// Loads an empty scene named `name` into `runtime` and runs its first frame, so that objects and
/// components a test adds afterwards awake at once, as in a running game.
inline eng::Scene& liveEmptyScene(eng::Runtime& runtime, const std::string& name = "Test") {
    runtime.scenes().addScene(name, [](eng::Scene&) {});
    runtime.scenes().loadScene(name);
    runtime.step();
    return *runtime.activeScene();
}

}  // namespace test
