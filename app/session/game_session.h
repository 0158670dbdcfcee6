#pragma once

#include <memory>

#include "app/session/command_line.h"

namespace eng {
class Runtime;
}

namespace app {

/// A runtime set up as the game runs: device services from the command line, the platform services,
/// the game's build list and its app-level settings. The window, the headless driver and the
/// end-to-end script tests all start the game through here.
std::unique_ptr<eng::Runtime> makeGameRuntime(CommandLine& line);

}  // namespace app
