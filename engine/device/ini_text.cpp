#include "engine/device/ini_text.h"

#include <algorithm>
#include <cctype>

#include "engine/device/log.h"

namespace eng::ini {

void read(std::string_view text, std::string_view sourceName, Log& log, const std::function<void(const Entry&)>& take) {
    std::string section;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::string at = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
        if (line.front() == '[') {
            if (line.back() != ']') {
                log.warning(at + "a section name needs a closing \"]\"; line skipped");
                continue;
            }
            section = trim(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            log.warning(at + "expected \"key = value\"; line skipped");
            continue;
        }
        take(Entry{section, std::string(trim(line.substr(0, eq))), trim(line.substr(eq + 1)), at});
    }
}

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<bool> parseBool(std::string_view v) {
    if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return false;
    return std::nullopt;
}

std::vector<std::string> parseList(std::string_view v) {
    std::vector<std::string> out;
    while (!v.empty()) {
        const std::size_t comma = std::min(v.find(','), v.size());
        if (const std::string_view item = trim(v.substr(0, comma)); !item.empty()) out.emplace_back(item);
        v.remove_prefix(std::min(comma + 1, v.size()));
    }
    return out;
}

}  // namespace eng::ini
