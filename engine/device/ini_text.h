#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

/// The `key = value` settings files (vorn17.ini, the window's vorn17-desktop.ini): one reader for the
/// lines and the small value forms both use.
namespace ini {

/// One setting line: the section it stands under, its key and value (both trimmed), and where it is
/// ("file:line: ") for log lines about it.
struct Entry {
    std::string section;
    std::string key;
    std::string_view value;
    std::string at;
};

/// Walks `text` line by line: blank lines and lines starting with "#" or ";" are skipped, "[name]"
/// starts a section, anything else must be `key = value` and goes to `take`. A malformed line costs
/// one warning with its place and is skipped.
void read(std::string_view text, std::string_view sourceName, Log& log, const std::function<void(const Entry&)>& take);

std::string_view trim(std::string_view s);
/// true/yes/on/1 or false/no/off/0.
std::optional<bool> parseBool(std::string_view v);
/// A comma-separated list, items trimmed, empty items left out.
std::vector<std::string> parseList(std::string_view v);

}  // namespace ini
}  // namespace eng
