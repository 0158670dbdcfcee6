#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "app/driver/headless_driver.h"
#include "engine/base/whole_file.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"
#include "window_session.h"

namespace app {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = eng::readWholeFile(file, error);
    EXPECT_TRUE(text) << file << ": " << error;
    return text.value_or("");
}

// A session played in the window, recorded, then the recording played headless on a data folder as the
// window's stood when it began (both fresh): the two traces are the same, byte for byte.
struct WindowReplayTest : ::testing::Test {
    test::TempDir files, windowData, replayData;

    CommandLine windowLine() {
        CommandLine line = test::quietHeadlessLine(windowData.path());
        line.headless = false;
        line.device.headless = false;
        line.record = (files / "session.script").string();
        line.trace = (files / "window.jsonl").string();
        return line;
    }

    test::ScriptRun replay(const std::string& script, const test::TempDir& data) {
        CommandLine line = test::quietHeadlessLine(data.path());
        return test::runHeadlessScript(line, script);
    }

    void expectReplayMatches() {
        const std::string script = readText(files / "session.script");
        const test::ScriptRun run = replay(script, replayData);
        EXPECT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;
        const std::string windowTrace = readText(files / "window.jsonl");
        EXPECT_EQ(run.trace, windowTrace) << "the recording:\n" << script;
    }

    // The trace tells of sounds and hits, not of where things are: the robot's place at the end, which
    // every stick axis moved, is looked at in a replay that dumps it before the quit.
    void expectRobotEndsAt(eng::Vec3 where) {
        std::string script = readText(files / "session.script");
        const std::size_t quit = script.rfind("quit\n");
        ASSERT_NE(quit, std::string::npos);
        script.insert(quit, "dump robot\n");
        test::TempDir data;
        const test::ScriptRun run = replay(script, data);
        ASSERT_EQ(run.exitCode, HeadlessDriver::kOk) << run.trace;
        std::istringstream lines(run.trace);
        for (std::string record; std::getline(lines, record);) {
            const auto json = nlohmann::json::parse(record);
            if (json["kind"] != "state") continue;
            // A state record rounds to four decimals: the same place reads within half of the last one.
            constexpr double kRounding = 0.5e-4 + 1e-9;
            const auto pos = json["objects"][0]["pos"];
            EXPECT_NEAR(pos[0].get<double>(), where.x, kRounding);
            EXPECT_NEAR(pos[1].get<double>(), where.y, kRounding);
            EXPECT_NEAR(pos[2].get<double>(), where.z, kRounding);
            return;
        }
        ADD_FAILURE() << "no state record in\n" << run.trace;
    }
};

TEST_F(WindowReplayTest, MenusIntoALevelWithAHeldControlAndTheJoystickPlayAgainHeadless) {
    CommandLine line = windowLine();
    line.start = "Vorn_MainMenu";
    line.seed = 7;
    line.prefs = {{"ConsentAd", "1"}};
    eng::Vec3 robotAtTheEnd;
    {
        test::WindowSession window(line);
        window.waitForButton("Play");
        window.click("Play");
        window.waitForButton("ChangeScene(Vorn_MissionOne)");
        window.click("ChangeScene(Vorn_MissionOne)", 1);
        window.waitForButton("CloseAd");  // the group's interstitial, its X after 2 s
        window.click("CloseAd", 2);
        window.waitForButton("OnBtnLevel1");
        window.click("OnBtnLevel1");
        window.waitForButton("StartMission");  // the briefing, after the loading bar and 2.5 s
        window.key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        window.key(SDL_KEYUP, SDL_SCANCODE_RETURN);
        window.frames(20);

        window.key(SDL_KEYDOWN, SDL_SCANCODE_E);  // the weapon held
        window.frames(40);
        window.key(SDL_KEYUP, SDL_SCANCODE_E);
        window.frames(5);

        // The joystick dragged from its centre up, then past its rim to the right, then let go.
        const SDL_Point stick =
            test::WindowSession::windowPoint(window.runtime().activeScene()->find("playerjoystick"));
        window.mouse(SDL_MOUSEBUTTONDOWN, stick);
        for (int step = 1; step <= 6; ++step) {
            window.mouse(SDL_MOUSEMOTION, {stick.x + step, stick.y - 3 * step});
            window.frames(10);
        }
        window.mouse(SDL_MOUSEMOTION, {stick.x + 100, stick.y - 9});
        window.frames(30);
        window.mouse(SDL_MOUSEBUTTONUP, {stick.x + 100, stick.y - 9});
        window.frames(10);

        window.key(SDL_KEYDOWN, SDL_SCANCODE_W);  // the keys hold it too, on a diagonal
        window.key(SDL_KEYDOWN, SDL_SCANCODE_D);
        window.frames(30);
        window.key(SDL_KEYUP, SDL_SCANCODE_W);
        window.key(SDL_KEYUP, SDL_SCANCODE_D);
        window.frames(5);

        const std::optional<SDL_Point> fire = window.buttonCentre("onfire");
        ASSERT_TRUE(fire);
        window.mouse(SDL_MOUSEBUTTONDOWN, *fire);  // a tap within one frame
        window.mouse(SDL_MOUSEBUTTONUP, *fire);
        window.frames(100);
        robotAtTheEnd = window.runtime().activeScene()->find("robot")->transform().position();
        window.closeWindow();
        std::string errors;
        EXPECT_EQ(window.finish(errors), 0) << errors;
    }
    const std::string script = readText(files / "session.script");
    for (const char* expected :
         {"setup seed 7\n", "setup start Vorn_MainMenu\n", "setup pref ConsentAd=1\n", "\nhold Play\n",
          "\nrelease Play\nclick Play\n", "\ntap StartMission\n", "\nhold onfireweapon\n", "\nstick playerjoystick ",
          "\nunstick playerjoystick\n", "\ntap onfire\n", "\nquit\n"})
        EXPECT_NE(script.find(expected), std::string::npos) << expected << " is not in\n" << script;
    expectReplayMatches();
    expectRobotEndsAt(robotAtTheEnd);
}

}  // namespace
}  // namespace app
