#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/log.h"
#include "support/temp_dir.h"

namespace test {

/// A folder for one store, prefs.sqlite, and the log it reports to.
class PrefsFixture : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir / "prefs.sqlite"; }
    std::vector<std::string> linesAt(eng::LogLevel level) const {
        std::vector<std::string> out;
        for (const eng::LogLine& l : capture.lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> errors() const { return linesAt(eng::LogLevel::Error); }
    std::vector<std::string> warnings() const { return linesAt(eng::LogLevel::Warning); }
    /// Every file in the folder whose name says it was set aside.
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    TempDir dir;
    eng::Log log;
    eng::LogCapture capture{log};
};

}  // namespace test
