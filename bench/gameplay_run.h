#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/temp_dir.h"

namespace bench {

/// The gameplay scene, third level, two seconds in (as the reference picture), on a headless game
/// runtime with a data folder of its own; from the packaged folder as it ships or from `packaged`.
struct GameplayRun {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;

    explicit GameplayRun(std::optional<std::filesystem::path> packaged = std::nullopt) {
        app::CommandLine line;
        line.device.dataDir = data.path();
        if (packaged) line.device.assetsDir = *packaged;
        line.device.headless = true;
        line.device.logToFile = false;
        runtime = app::makeGameRuntime(line);
        app::gameHooks().setLevel(2);
        runtime->scenes().loadScene(*runtime->scenes().resolve("Vorn_GamePlay"));
        runtime->step(120);
    }
    eng::Scene& scene() const { return *runtime->activeScene(); }
};

}  // namespace bench
