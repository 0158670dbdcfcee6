/*
 * Checks that setup lines at the top of a script do the same as the matching command-line options.
 * Each case is played three times: with setup lines, with options, and with neither. The first two
 * traces must match and the third must differ. Every play gets its own temporary data folder, so
 * stored settings can't pass from one run to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/driver/headless_driver.h"
#include "support/case_names.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// A script's setup lines against the command-line options they stand for: the game as it ships plays
// the same run, byte for byte, and not the run it plays without them.
struct SetupCase {
    // Becomes the name of the generated test and is also what a failure message prints.
    const char* name;
    const char* setup;                                // the script's setup lines
    std::function<void(CommandLine&)> asCommandLine;  // the same start conditions as options
    const char* body;                                 // what the run then does
};

// GoogleTest finds this overload by argument lookup. Without it a failing case would be printed as
// raw bytes.
void PrintTo(const SetupCase& setupCase, std::ostream* out) { *out << setupCase.name; }

class ScriptSetupTest : public ::testing::TestWithParam<SetupCase> {};

// The folder lives until the run has returned its result. An empty function means no extra
// options, and it is tested first because calling an empty std::function throws.
test::ScriptRun play(const std::string& script, const std::function<void(CommandLine&)>& options = {}) {
    test::TempDir data;
    CommandLine line = test::quietHeadlessLine(data.path());
    if (options) options(line);
    return test::runHeadlessScript(line, script);
}

TEST_P(ScriptSetupTest, PlaysTheRunItsOptionsPlay) {
    const test::ScriptRun withSetup = play(std::string(GetParam().setup) + GetParam().body);
    const test::ScriptRun withOptions = play(GetParam().body, GetParam().asCommandLine);
    const test::ScriptRun withNeither = play(GetParam().body);
    EXPECT_EQ(withSetup.exitCode, HeadlessDriver::kOk) << withSetup.trace;
    EXPECT_EQ(withSetup.trace, withOptions.trace);
    // Guards against a case that proves nothing: if both ways of setting a condition were ignored,
    // the traces above would still be equal.
    EXPECT_NE(withSetup.trace, withNeither.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptSetupTest,
    ::testing::Values(
        SetupCase{"ALevelWithItsSeed", "setup seed 7\nsetup start Vorn_GamePlay\nsetup level 2\n",
                  [](CommandLine& line) {
                      line.seed = 7;
                      line.start = "Vorn_GamePlay";
                      line.level = 2;
                  },
                  "wait 3\ndump robot\n"},
        SetupCase{
            "StoredSettingsPlatformAndNetwork",
            "setup start 1\nsetup pref ConsentAd=1\nsetup pref Coins=250\nsetup platform desktop\nsetup offline\n",
            [](CommandLine& line) {
                // The start option is text that may hold a build index as well as a scene name, so
                // the index is given as "1".
                line.start = "1";
                // Values are given as text, as on a command line. The type is worked out later:
                // 250 counts as an int.
                line.prefs = {{"ConsentAd", "1"}, {"Coins", "250"}};
                line.device.platform = eng::Platform::Desktop;
                line.device.offline = true;
            },
            "frames 30\npref dump\n"},
        SetupCase{"TheFrameRate", "setup fps 30\n", [](CommandLine& line) { line.fps = 30; }, "frames 3\nmark now\n"}),
    test::caseNames(&SetupCase::name));

// Both sources set Coins, the command line to 3 and the script to 9. The script's value is written
// last and must be the one left in the store.
TEST(ScriptSetupTest, TheScriptsStoredSettingsComeAfterTheCommandLines) {
    const test::ScriptRun run = play("setup pref Coins=9\npref dump\n", [](CommandLine& line) {
        line.prefs = {{"Coins", "3"}};
    });
    EXPECT_NE(run.trace.find(R"("Coins":{"type":"int","value":9})"), std::string::npos) << run.trace;
}

}  // namespace
}  // namespace app
