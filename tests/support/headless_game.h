#pragma once

// The game as a test starts it: headless, on a data folder of the test's own, its log kept in memory.

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "app/driver/game_script.h"
#include "app/session/command_line.h"
#include "engine/core/static_state.h"

namespace test {

/// A command line for a run on `dataDir` with no window and no log file.
inline app::CommandLine quietHeadlessLine(const std::filesystem::path& dataDir) {
    app::CommandLine line;
    line.device.dataDir = dataDir;
    line.device.headless = true;
    line.device.logToFile = false;
    return line;
}

struct ScriptRun {
    int exitCode;
    std::string trace;  // one JSON record a line
};

/// `script` played on `line` as `vorn17 --headless` plays it, with no static state carried in or out;
/// its shots are drawn by `makeShooter`'s shooter.
inline ScriptRun runHeadlessScript(app::CommandLine& line, const std::string& script,
                                   app::ShooterMaker makeShooter = {}) {
    line.headless = true;
    std::istringstream in(script);
    std::ostringstream trace;
    eng::resetStatics();
    const int exitCode = app::runGameScript(line, app::parseScript(in), trace, std::move(makeShooter));
    eng::resetStatics();
    return {exitCode, trace.str()};
}

}  // namespace test
