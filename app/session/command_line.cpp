/*
 * Reads the program's arguments into a CommandLine, or returns nothing and sets the exit code the
 * program should end with. CLI11 fills the fields and checks single values through validators
 * while it parses. Rules that join two options are checked afterwards, and last the texts held in
 * local variables are converted and moved into the result. `exitCode` is left alone on success.
 */
#include "app/session/command_line.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

namespace app {

namespace {

constexpr int kLastLevelIndex = 12;

// The per-level tables hold indices 0 to 12; a level index beyond them would read past their ends.
CLI::Validator levelIndex() {
    // A validator returns an empty string to accept the text and a message to refuse it.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int index = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
            // `from_chars` stops at the first character it can't use, so the end must be checked
            // too: `3x` reads as 3 but leaves the `x`. A number too large for an int is refused
            // here as well, while `-1` reads well and fails the range check below.
            if (error != std::errc() || end != text.data() + text.size())
                return "the level index '" + text + "' is not a whole number";
            if (index < 0 || index > kLastLevelIndex)
                return "the level index " + text + " is outside 0 to " + std::to_string(kLastLevelIndex) +
                       " (index 0 is the HUD's level 1)";
            return {};
        },
        "0 to " + std::to_string(kLastLevelIndex));
}

CLI::Validator prefAssignment() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::size_t equals = text.find('=');
            // Only an empty key is refused; `name=` passes and stores an empty value.
            if (equals == std::string::npos || equals == 0) return "'" + text + "' is not KEY=VALUE";
            return {};
        },
        "KEY=VALUE");
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine line;
    CLI::App cli{"Vorn17: a robot that turns into a car, a bike, a helicopter or a plane.", "vorn17"};
    // CLI11 keeps references to these variables and writes to them during `parse`, so they must
    // outlive that call. A platform not given stays `android`, and the folders stay empty.
    std::string dataDir, assetsDir, configFile, platform = "android";

    cli.add_flag("--headless", line.headless, "Play without a window, driven by a script");
    cli.add_option("--script", line.script, "The headless script (- for stdin)");
    cli.add_option("--trace", line.trace, "Where the trace goes (headless: default stdout; the window: only if given)");
    cli.add_option("--record", line.record,
                   "The window's session written as a headless script FILE that plays it again (see the README)");
    cli.add_option("--data-dir", dataDir, "The persistent data folder");
    cli.add_option("--assets", assetsDir, "The packaged (read-only) folder");
    cli.add_option("--config", configFile, "The app settings file");
    // Names allowed here must also be known to `eng::parsePlatform`, whose result is dereferenced
    // below without a test.
    cli.add_option("--platform", platform, "The device identity")->check(CLI::IsMember({"android", "desktop"}));
    cli.add_flag("--offline", line.device.offline, "The internet reads as not reachable");
    cli.add_option("--fps", line.fps, "Frames per second of a headless run")->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--seed", line.seed, "Seed of every random draw");
    cli.add_option("--start", line.start, "The scene to begin with: build index or name");
    cli.add_option("--level", line.level,
                   "The level index to set before the first scene loads. It counts from 0 while the HUD counts "
                   "from 1 (--level 2 plays the HUD's level 3): 0-9 are the ten levels, 10-12 exist only in the "
                   "timer's table")
        ->check(levelIndex());
    std::vector<std::string> prefs;
    cli.add_option("--pref", prefs,
                   "KEY=VALUE: a stored setting written before the first scene (repeatable), as an earlier run "
                   "would have left it; a whole-number VALUE is stored as an integer, any other as text")
        ->check(prefAssignment());
    cli.add_option("--max-seconds", line.maxSeconds, "Bound on simulated seconds of a headless run")
        ->check(CLI::PositiveNumber);

    cli.footer(
        "Without --headless the game opens its window (1280 x 720, F11 full screen) on the start scene;\n"
        "its keys, gamepad and volumes are in vorn17-desktop.ini. With --headless it plays the script\n"
        "and writes the trace (see the README for both formats).");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // `exit` prints the help or the error and returns 0 for a request such as `--help`. Its
        // various error codes are all folded into 2, the code the checks below use too.
        exitCode = cli.exit(e);
        if (exitCode != 0) exitCode = 2;
        return std::nullopt;
    }
    // Tested after parsing because it depends on two options, which may come in either order. A
    // script of `-` is not empty and so passes.
    if (line.headless && line.script.empty()) {
        std::fprintf(stderr, "vorn17: --headless needs --script FILE (or - for stdin)\n");
        exitCode = 2;
        return std::nullopt;
    }
    if (line.headless && !line.record.empty()) {
        std::fprintf(stderr, "vorn17: --record writes what is played in the window; a headless run has no player\n");
        exitCode = 2;
        return std::nullopt;
    }
    for (const std::string& assignment : prefs) {
        // Splits at the first equals sign, so `a=b=c` gives key `a` and value `b=c`. The validator
        // has made sure there is one. Settings keep the order of the command line, and a repeated
        // key stays in the list twice.
        const std::size_t equals = assignment.find('=');
        line.prefs.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    }
    line.device.dataDir = dataDir;
    line.device.assetsDir = assetsDir;
    line.device.configFile = configFile;
    line.device.platform = *eng::parsePlatform(platform);
    line.device.headless = line.headless;
    return line;
}

}  // namespace app
