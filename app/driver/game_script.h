#pragma once

#include <iosfwd>

#include "app/driver/script.h"
#include "app/session/command_line.h"

namespace app {

/// Runs a headless script on a game runtime made from `line`, with the game's hooks; returns the
/// driver's exit code.
int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut);

}  // namespace app
