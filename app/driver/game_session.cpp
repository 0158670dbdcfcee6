#include "app/driver/game_session.h"

#include "app/driver/platform_services.h"
#include "engine/core/runtime.h"
#include "game/consent/a_game_utils.h"
#include "game/level/global_scripts.h"
#include "game/scenes/build_list.h"

namespace app {

std::unique_ptr<eng::Runtime> makeGameRuntime(CommandLine& line) {
    eng::RuntimeOptions options;
    options.fixedFrameStep = 1.0 / line.fps;
    options.seed = line.seed;
    options.device = std::move(line.device);
    auto runtime = std::make_unique<eng::Runtime>(std::move(options));
    addPlatformServices(*runtime, line.seed);
    AGameUtils::use(runtime->device());
    registerGameScenes(runtime->scenes());
    return runtime;
}

GameHooks gameHooks() { return {currentLevelIndex, setCurrentLevelIndex}; }

int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut) {
    std::unique_ptr<eng::Runtime> runtime = makeGameRuntime(line);
    Trace trace(traceOut, runtime->clock());
    HeadlessDriver driver(*runtime, trace, {line.start, line.level, line.maxSeconds}, gameHooks());
    return driver.run(script);
}

}  // namespace app
