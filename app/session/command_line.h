#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/device.h"

namespace app {

/// Everything `vorn17` reads from its command line; the window and the headless driver share it.
struct CommandLine {
    bool headless = false;
    std::string script;         // --script FILE, "-" for stdin
    std::string trace;          // --trace FILE; empty: stdout (headless) or none (the window)
    std::string record;         // --record FILE: the window's session written as a headless script
    eng::DeviceOptions device;  // --data-dir, --assets, --config, --platform, --offline
    double fps = 60;            // --fps: the fixed frame rate of a headless run
    std::uint32_t seed = 0;     // --seed: every random draw of the run comes from it
    std::string start = "0";    // --start: a build index or a scene name
    std::optional<int> level;   // --level: the level index set before the first scene loads
    double maxSeconds = 3600;   // --max-seconds: a bound on simulated time
    // --pref KEY=VALUE (repeatable): stored settings written before the first scene, as a previous run
    // would have left them; a whole-number VALUE is stored as an integer, anything else as text.
    std::vector<std::pair<std::string, std::string>> prefs;
};

/// Parses the command line. Returns nothing when the program should end at once with `exitCode`
/// (0 after --help, 2 after a usage error, which has been printed).
std::optional<CommandLine> parseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace app
