#pragma once

#include <iosfwd>

#include "app/driver/script.h"
#include "app/session/command_line.h"
#include "app/session/front_end.h"

namespace app {

/// Runs a headless script on a game runtime made from `line`, with the game's hooks and `makeShooter`
/// for its shots; returns the driver's exit code.
int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut, ShooterMaker makeShooter = {});

}  // namespace app
