#pragma once

#include <memory>

#include "app/driver/command_line.h"
#include "app/driver/headless_driver.h"

namespace eng {
class Runtime;
}

namespace app {

/// A runtime set up as the game runs: device services from the command line, the platform services,
/// the game's build list and its app-level settings. The window, the headless driver and the
/// end-to-end script tests all start the game through here.
std::unique_ptr<eng::Runtime> makeGameRuntime(CommandLine& line);

/// What the driver reads and sets of the game's own state.
GameHooks gameHooks();

/// Runs a headless script on a game runtime made from `line`; returns the driver's exit code.
int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut);

}  // namespace app
