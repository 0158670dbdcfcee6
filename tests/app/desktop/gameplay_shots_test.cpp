#include <gtest/gtest.h>

#include "app/desktop/desktop_front_end.h"
#include "app/driver/headless_driver.h"
#include "desktop_fixture.h"
#include "reference_image.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// The game as it ships, played headless by a script that ends on a `shot`, and the picture compared
// with what the player saw when the reference was made.
struct GameplayShotsTest : ::testing::Test {
    test::TempDir data;

    std::filesystem::path play(const std::string& script, int level) {
        test::useHeadlessSdl();
        CommandLine line = test::quietHeadlessLine(data.path());
        line.start = "Vorn_GamePlay";
        line.level = level;
        const std::filesystem::path shot = data / "shot.png";
        const test::ScriptRun run =
            test::runHeadlessScript(line, script + "shot " + shot.string() + "\n", desktopFrontEnd().makeShooter);
        EXPECT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;
        return shot;
    }
};

TEST_F(GameplayShotsTest, TheThirdLevelAtItsStart) {
    // Two seconds in: the vehicle's controls have gone, the robot stands in the street.
    test::expectPngMatchesReference(play("wait 2\n", 2), "gameplay_level3_start");
}

TEST_F(GameplayShotsTest, ThePlaneTakingOff) {
    // The plane opens from level index 5: the mission started, the change takes 2.5 s, then a second and
    // a half of climb.
    test::expectPngMatchesReference(
        play("waitfor StartMission\ntap StartMission\ntap start_transformationto_Obj(plane)\nwait 3\n"
             "tap onflymode(true)\nwait 1.5\n",
             5),
        "gameplay_plane_takeoff");
}

}  // namespace
}  // namespace app
