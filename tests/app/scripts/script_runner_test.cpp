// Runs every end-to-end script of tests/driver/ on the game as it ships, through the headless driver.
//
// NAME.script may start with a line "# args: ..." holding the command-line options of its run
// (--start, --level, --seed, --fps, --max-seconds, --platform, --offline). The run must end with
// exit code 0. When NAME.expect exists beside it, each of its lines is a JSON object that must match
// a trace record (every field it names, with the same value), the lines in order; a line starting with
// "#" is a comment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/game_script.h"
#include "app/driver/headless_driver.h"
#include "app/session/command_line.h"
#include "engine/core/static_state.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VORN17_DRIVER_SCRIPTS))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> argsOf(const std::string& scriptText) {
    std::istringstream in(scriptText);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> args;
    const std::string prefix = "# args:";
    if (first.rfind(prefix, 0) != 0) return args;
    std::istringstream words(first.substr(prefix.size()));
    for (std::string w; words >> w;) args.push_back(w);
    return args;
}

// True when `record` has every field of `pattern` with the same value; objects inside are compared the
// same way, and arrays element by element (of the same length).
bool matches(const nlohmann::json& record, const nlohmann::json& pattern) {
    if (pattern.is_array()) {
        if (!record.is_array() || record.size() != pattern.size()) return false;
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (!matches(record[i], pattern[i])) return false;
        return true;
    }
    if (!pattern.is_object()) return record == pattern;
    if (!record.is_object()) return false;
    for (const auto& [key, value] : pattern.items())
        if (!record.contains(key) || !matches(record[key], value)) return false;
    return true;
}

class DriverScript : public ::testing::TestWithParam<std::string> {};

TEST_P(DriverScript, RunsToItsEndAndTracesWhatItExpects) {
    const fs::path folder = VORN17_DRIVER_SCRIPTS;
    const std::string text = test::readFile(folder / (GetParam() + ".script"));
    test::TempDir data;

    std::vector<std::string> words = {"vorn17", "--headless", "--script", "-", "--data-dir", data.path().string()};
    for (const std::string& a : argsOf(text)) words.push_back(a);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int exitCode = 0;
    std::optional<CommandLine> line = parseCommandLine(static_cast<int>(argv.size()), argv.data(), exitCode);
    ASSERT_TRUE(line) << "bad '# args:' line";
    line->device.logToFile = false;

    std::istringstream scriptIn(text);
    const Script script = parseScript(scriptIn);
    std::ostringstream trace;
    // Every script is a run of its own: the game's statics start as they do when the program starts.
    eng::resetStatics();
    const int code = runGameScript(*line, script, trace);
    ASSERT_EQ(code, HeadlessDriver::kOk) << "trace:\n" << trace.str();

    const fs::path expectFile = folder / (GetParam() + ".expect");
    if (!fs::exists(expectFile)) return;
    std::vector<nlohmann::json> records;
    std::istringstream traceIn(trace.str());
    for (std::string l; std::getline(traceIn, l);) records.push_back(nlohmann::json::parse(l));
    std::istringstream expectIn(test::readFile(expectFile));
    std::size_t next = 0;
    int lineNumber = 0;
    for (std::string l; std::getline(expectIn, l);) {
        ++lineNumber;
        if (l.empty() || l[0] == '#') continue;
        const nlohmann::json pattern = nlohmann::json::parse(l);
        while (next < records.size() && !matches(records[next], pattern)) ++next;
        ASSERT_LT(next, records.size()) << GetParam() << ".expect line " << lineNumber << " not found in order: " << l
                                        << "\ntrace:\n"
                                        << trace.str();
        ++next;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DriverScript, ::testing::ValuesIn(scriptNames()), test::caseNames(std::identity{}));

}  // namespace
}  // namespace app
