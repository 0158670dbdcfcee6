#pragma once

#include <iosfwd>

#include "app/driver/script.h"
#include "app/session/command_line.h"
#include "app/session/front_end.h"

namespace app {

/// Puts a script's start conditions on the command line, where they stand in for the options of their
/// names (the script's prefs are written after the command line's).
void applyScriptSetup(const ScriptSetup& setup, CommandLine& line);

/// Runs a headless script on a game runtime made from `line` and the script's start conditions, with the
/// game's hooks and `makeShooter` for its shots; returns the driver's exit code.
int runGameScript(CommandLine& line, const Script& script, std::ostream& traceOut, ShooterMaker makeShooter = {});

}  // namespace app
