#pragma once

#include <string>
#include <string_view>

namespace game {

/// Outside text as a log line can hold it: control characters written as \xNN, so a value from a file
/// or a server can never start a fake line of its own.
std::string printable(std::string_view text);

}  // namespace game
