#pragma once

#include <string>
#include <vector>

#include "engine/device/log.h"

namespace test {

/// The warnings and errors among the captured lines: what the code under test complained of (the
/// info lines a scene writes as it starts are not complaints).
inline std::vector<std::string> complaints(const eng::LogCapture& log) {
    std::vector<std::string> found;
    for (const eng::LogLine& line : log.lines())
        if (line.level != eng::LogLevel::Info) found.push_back(line.text);
    return found;
}

}  // namespace test
