#include "app/driver/game_script.h"

#include "app/driver/headless_driver.h"
#include "app/driver/trace.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"
#include "engine/device/app.h"

namespace app {

void applyScriptSetup(const ScriptSetup& setup, CommandLine& line) {
    if (setup.seed) line.seed = *setup.seed;
    if (setup.fps) line.fps = *setup.fps;
    if (setup.start) line.start = *setup.start;
    if (setup.level) line.level = *setup.level;
    if (setup.platform) line.device.platform = *eng::parsePlatform(*setup.platform);
    line.device.offline = line.device.offline || setup.offline;
    line.prefs.insert(line.prefs.end(), setup.prefs.begin(), setup.prefs.end());
}

int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut, ShooterMaker makeShooter) {
    applyScriptSetup(script.setup, line);
    std::unique_ptr<eng::Runtime> runtime = makeGameRuntime(line);
    Trace trace(traceOut, runtime->clock());
    HeadlessDriver driver(*runtime, trace, {line.start, line.level, line.maxSeconds, std::move(makeShooter)},
                          gameHooks());
    return driver.run(script);
}

}  // namespace app
