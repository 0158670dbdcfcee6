#pragma once

#include <istream>
#include <optional>
#include <string>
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

struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first line that could not be read; nothing runs then
};

/// Reads a whole script. `#` at the start of a line or after white space starts a comment; blank lines
/// are skipped. Unknown commands and wrong arguments are reported with their line before anything runs.
Script parseScript(std::istream& in);

}  // namespace app
