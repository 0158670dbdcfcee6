#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// One line of a headless script: the command word and its arguments.
///
/// Arguments are separated by white space; a double-quoted argument may hold spaces
/// (`dump "Main Camera"`). Commands that take one name or text (`tap`, `dump`, `mark`, ...) take the
/// rest of the line as it stands, so `tap Main Camera` works without quotes too.
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScriptError {
    int line = 0;
    std::string text;
};

/// The start conditions a script carries on its `setup` lines, which come before every other command
/// and apply before the first frame, each standing in for the command-line option of its name: what a
/// recorded session needs to play the same with no more on the command line than its folders.
struct ScriptSetup {
    std::optional<std::uint32_t> seed;                       // setup seed N
    std::optional<double> fps;                               // setup fps N
    std::optional<std::string> start;                        // setup start SCENE
    std::optional<int> level;                                // setup level N
    std::optional<std::string> platform;                     // setup platform android|desktop
    bool offline = false;                                    // setup offline
    std::vector<std::pair<std::string, std::string>> prefs;  // setup pref KEY=VALUE, in order
};

struct Script {
    ScriptSetup setup;
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first line that could not be read; nothing runs then
};

/// Reads a whole script. `#` at the start of a line or after white space starts a comment; blank lines
/// are skipped. Unknown commands and wrong arguments are reported with their line before anything runs.
Script parseScript(std::istream& in);

}  // namespace app
