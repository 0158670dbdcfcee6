#pragma once

#include <string_view>

namespace eng {
class Log;
}

namespace game {

/// The consent screens' line for a file they could not read: "filenotfound" and why.
void logFileNotFound(eng::Log& log, std::string_view error);

}  // namespace game
