#include "app/driver/game_script.h"

#include "app/driver/headless_driver.h"
#include "app/driver/trace.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/runtime.h"

namespace app {

int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut, ShooterMaker makeShooter) {
    std::unique_ptr<eng::Runtime> runtime = makeGameRuntime(line);
    Trace trace(traceOut, runtime->clock());
    HeadlessDriver driver(*runtime, trace, {line.start, line.level, line.maxSeconds, std::move(makeShooter)},
                          gameHooks());
    return driver.run(script);
}

}  // namespace app
