// Every level of both mission groups won by a script from its start, as a player would: the robot
// hovers high over the middle of the city and sends a rocket at the nearest traffic car, aimed ahead of
// it, every second and a half; the refresh after the shot that brings the count to the level's target
// opens the success dialog, which stores what the win opens. Each case fires exactly the rockets its
// win takes: a shot after the success would find the fire control gone with the rest of the controls.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/headless_driver.h"
#include "app/session/command_line.h"
#include "support/case_names.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using Progress = std::map<std::string, int>;

struct LevelWin {
    const char* name;
    int level;
    int rockets;
    Progress before;  // as the level selection leaves it for this level
    Progress after;
};

std::string winningScript(const LevelWin& c) {
    std::ostringstream s;
    for (const auto& [key, value] : c.before) s << "pref set " << key << " int " << value << "\n";
    s << "waitfor StartMission\ntap StartMission\ntap onflymode(true)\nwait 2.5\ntap off_playertranslate\n"
         "place robot 0 90 0\nwait 0.5\n";
    for (int i = 0; i < c.rockets; ++i) s << "aim TrafficCar\nfire\nframes 90\n";
    s << "frames 420\npref dump\n";
    return s.str();
}

class LevelWins : public ::testing::TestWithParam<LevelWin> {};

TEST_P(LevelWins, EachLevelIsWonFromItsStartAndStoresWhatTheWinOpens) {
    const LevelWin& c = GetParam();
    test::TempDir data;
    CommandLine line = test::quietHeadlessLine(data.path());
    line.start = "Vorn_GamePlay";
    line.level = c.level;
    const test::ScriptRun run = test::runHeadlessScript(line, winningScript(c));
    ASSERT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;

    int successes = 0;
    nlohmann::json stored;
    std::istringstream records(run.trace);
    for (std::string l; std::getline(records, l);) {
        const nlohmann::json r = nlohmann::json::parse(l);
        if (r["kind"] == "analytics" && r["name"] == "level_started_GP_Success_" + std::to_string(c.level)) ++successes;
        if (r["kind"] == "prefs") stored = r["prefs"];
    }
    EXPECT_EQ(successes, 1);
    Progress progress;
    for (const auto& [key, value] : stored.items()) progress[key] = value["value"].get<int>();
    EXPECT_EQ(progress, c.after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(BothGroups, LevelWins, ::testing::Values(
    LevelWin{"level 0", 0, 4, {{"LevelOpen", 1}, {"Tank1", 1}}, {{"LevelOpen", 1}, {"Tank1", 2}}},
    LevelWin{"level 1", 1, 6, {{"LevelOpen", 1}, {"Tank1", 2}}, {{"LevelOpen", 1}, {"Tank1", 3}}},
    LevelWin{"level 2", 2, 12, {{"LevelOpen", 1}, {"Tank1", 3}}, {{"LevelOpen", 1}, {"Tank1", 4}}},
    LevelWin{"level 3", 3, 15, {{"LevelOpen", 1}, {"Tank1", 4}}, {{"LevelOpen", 1}, {"Tank1", 5}}},
    LevelWin{"level 4 opens group two", 4, 22, {{"LevelOpen", 1}, {"Tank1", 5}}, {{"LevelOpen", 2}, {"Tank1", 6}}},
    LevelWin{"level 5", 5, 25, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 1}}, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 2}}},
    LevelWin{"level 6", 6, 30, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 2}}, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 3}}},
    LevelWin{"level 7", 7, 36, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 3}}, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 4}}},
    LevelWin{"level 8", 8, 38, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 4}}, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 5}}},
    LevelWin{"level 9 finishes both groups", 9, 45, {{"LevelOpen", 2}, {"Tank1", 6}, {"Tank2", 5}}, {{"LevelOpen", 3}, {"Tank1", 6}, {"Tank2", 6}}}),
    test::caseNames());
// clang-format on

}  // namespace
}  // namespace app
