/*
 * Tests the headless driver from script to trace: how its commands move time, change the running
 * game, report failures and record what the game does. SetUp registers scenes whose components
 * each provoke one behaviour, such as a stopped clock, an outgoing request or a random draw. A
 * test passes a script to run, optionally with options, game hooks and a seed, and then checks the
 * exit code, the JSON records or the runtime that is still there afterwards. Another run replaces
 * the output, so anything needed from an earlier one must be copied first. The expected frame
 * numbers and times rest on the default rate of 60 frames a second.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <string>

#include "app/desktop/desktop_front_end.h"
#include "driver_fixture.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "support/headless_sdl.h"

namespace app {
namespace {

// Greets the log at start, shows an object named "Late" after one second, and draws random numbers.
struct Lamp : eng::Component {
    void start() override {
        // Putting the drawn number into the log makes the seed visible in the trace, which the
        // test of equal seeds depends on.
        runtime().log().info("lamp on " + std::to_string(runtime().random().range(0, 1000)));
        // The delay gives waitfor something that is absent at first and appears after a known
        // number of frames.
        invoke(&Lamp::showLate, 1.0f);
    }
    void showLate() { scene().createObject("Late"); }
};

// Stops the game clock when it starts.
struct Freezer : eng::Component {
    // With the scale at 0 game time no longer advances, so a wait measured in game time can't
    // finish by itself.
    void start() override { runtime().clock().setTimeScale(0); }
};

// Opens a link and asks the device for a missing packaged file at start.
struct Outreach : eng::Component {
    // Kept as a member so that the request outlives start. A local would be destroyed on return,
    // before the answer could come in.
    std::unique_ptr<eng::Request> request;
    void start() override {
        runtime().device().links().openURL("https://example.test/vorn17");
        runtime().device().feedbackMailPlugin().instance().sendEmail("Vorn17", "com.example.vorn17", "1.0",
                                                                     "team@example.test");
        // A file that does not exist gives a failed request without needing a network.
        request = runtime().device().requests().get("file:///nonexistent/vorn17.txt");
        auto& ads = runtime().services().get<plat::AdsMediation>();
        // The calls are traced in this order, so initialize is ad record 0 and showIconAd is
        // record 1.
        ads.initialize(true);
        // The object is passed by pointer and appears in the trace under its name, "Out".
        ads.showIconAd(&object(), 10);
    }
};

// Asks a closed port of this machine for a page at start: the answer (a refusal) takes real time.
struct NetworkCaller : eng::Component {
    // Owned here for the same reason as in Outreach: it must still exist when the refusal arrives.
    std::unique_ptr<eng::Request> request;
    void start() override { request = runtime().device().requests().web("http://127.0.0.1:1/"); }
};

// Changes the start scene and leaves the other options at their defaults. The two helpers below do
// the same for one option each.
DriverOptions startingAt(std::string scene) {
    DriverOptions o;
    o.start = std::move(scene);
    return o;
}

DriverOptions withLevel(int level) {
    DriverOptions o;
    o.level = level;
    return o;
}

// The limit is in seconds of the run, so a wait of 10 against a limit of 5 must fail.
DriverOptions boundedTo(double seconds) {
    DriverOptions o;
    o.maxSeconds = seconds;
    return o;
}

// Registers one scene for each kind of behaviour under test. Tests that name no start scene run in
// Alpha.
class HeadlessDriverTest : public test::DriverTest {
protected:
    void SetUp() override {
        // Alpha comes first and so has index 0, the scene a run starts in by default. The order of
        // creation below is the order a dump must show.
        scenes.emplace_back("Alpha", [](eng::Scene& s) {
            eng::Object* lamp = s.createObject("Lamp");
            lamp->addComponent<Lamp>();
            // The child has no offset of its own, so after a place it must report exactly its
            // parent's position.
            s.createObject("Bulb", lamp);
            eng::Object* player = s.createObject("robot");
            player->setTag("Player");
            eng::Object* car = s.createObject("car");
            car->setTag("TrafficCar");
            // At 10 units along +X this car is nearer to the robot at the origin than the one 50
            // units along +Z. The directions differ too, so the yaw after aim tells which was
            // picked: 90 for this one, 0 for the other.
            car->transform().setPosition({10, 0, 0});
            eng::Object* far = s.createObject("far car");
            far->setTag("TrafficCar");
            far->transform().setPosition({0, 0, 50});
        });
        scenes.emplace_back("Beta", [](eng::Scene& s) { s.createObject("BetaThing"); });
        scenes.emplace_back("Frozen", [](eng::Scene& s) { s.createObject("Ice")->addComponent<Freezer>(); });
        scenes.emplace_back("Outreach", [](eng::Scene& s) { s.createObject("Out")->addComponent<Outreach>(); });
        scenes.emplace_back("Network", [](eng::Scene& s) { s.createObject("Caller")->addComponent<NetworkCaller>(); });
        // The crate starts high up with nothing beneath it, so it is in free fall and has gathered
        // speed by the time a script places it.
        scenes.emplace_back("Drop", [](eng::Scene& s) {
            eng::Object* crate = s.createObject("crate");
            crate->transform().setPosition({0, 100, 0});
            crate->addComponent<eng::RigidBody>();
            crate->addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        });
    }
};

TEST_F(HeadlessDriverTest, FramesWaitsAndMarksAdvanceTheRunByTheRightAmounts) {
    // One loading frame plus 10 gives 11, then 1.5 s * 60 = 90 more gives 101, and 0.5 s * 60 = 30
    // more gives 131. The marks themselves take no frame.
    ASSERT_EQ(run("frames 10\nmark a\nwait 1.5\nmark b\nrealwait 0.5\nmark c\n"), HeadlessDriver::kOk);
    const auto marks = ofKind("mark");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]["frame"], 11) << "the run begins with one frame that loads the start scene";
    EXPECT_EQ(marks[1]["frame"], 101);
    EXPECT_EQ(marks[2]["frame"], 131);
    // Time is the frame number divided by 60, so the loading frame counts towards it as well.
    EXPECT_NEAR(marks[1]["t"].get<double>(), 101 / 60.0, 1e-9);
    EXPECT_EQ(marks[0]["text"], "a");
    const auto scenesLoaded = ofKind("scene");
    // Exactly one scene record: the start scene is loaded once and none of the later commands
    // loads it again.
    ASSERT_EQ(scenesLoaded.size(), 1u);
    EXPECT_EQ(scenesLoaded[0]["name"], "Alpha");
    EXPECT_EQ(scenesLoaded[0]["event"], "loaded");
}

TEST_F(HeadlessDriverTest, WaitForRunsUntilTheObjectExistsAndGivesUpAfter120Seconds) {
    ASSERT_EQ(run("waitfor Late\nmark found\n"), HeadlessDriver::kOk);
    // The lamp starts in frame 1 and its one-second delay takes 60 more frames, so Late is found
    // at 61.
    EXPECT_EQ(ofKind("mark")[0]["frame"], 61);

    // The object never appears, so the wait must end in an error that carries the script line, and
    // the mark after it must not run.
    EXPECT_EQ(run("waitfor Ghost\nmark never\n"), HeadlessDriver::kScriptError);
    const auto last = records().back();
    EXPECT_EQ(last["kind"], "error");
    EXPECT_EQ(last["line"], 1);
    EXPECT_EQ(last["text"], "waitfor: no active object named 'Ghost' after 120 s");
    EXPECT_TRUE(ofKind("mark").empty());
}

TEST_F(HeadlessDriverTest, AWaitWithTheClockStoppedForAMinuteIsAnError) {
    // A wait counts game time, which Freezer has stopped. Without a limit in real time this script
    // would never end.
    EXPECT_EQ(run("wait 1\n", startingAt("Frozen")), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "wait: the time scale stayed 0 for 60 s of real time");
    EXPECT_EQ(ofKind("timescale").at(0)["value"], 0.0);
}

TEST_F(HeadlessDriverTest, PrefLoadAimAndQuitActOnTheRunningGame) {
    // The single frame after load gives the new scene its chance to load. The mark behind quit
    // shows that the rest of the script is dropped and the run still ends with success.
    ASSERT_EQ(run("pref set Tank1 int 3\npref set Name string \"Robo Tron\"\naim TrafficCar\nload Beta\nframes 1\n"
                  "quit\nmark never\n"),
              HeadlessDriver::kOk);
    // Read straight from the device's store, so this checks that the values arrived there and not
    // just that they were traced.
    EXPECT_EQ(runtime->device().prefs().getInt("Tank1"), 3);
    EXPECT_EQ(runtime->device().prefs().getString("Name"), "Robo Tron");
    const auto prefs = ofKind("pref");
    ASSERT_EQ(prefs.size(), 2u);
    // Still frame 1, because pref commands take effect between frames. The whole record is
    // compared, so an extra or missing field fails too.
    EXPECT_EQ(prefs[0], (nlohmann::json{{"frame", 1},
                                        {"t", 1 / 60.0},
                                        {"rt", 1 / 60.0},
                                        {"kind", "pref"},
                                        {"key", "Tank1"},
                                        {"type", "int"},
                                        {"value", 3}}));
    EXPECT_EQ(ofKind("scene").back()["name"], "Beta");
    EXPECT_EQ(records().back()["kind"], "quit");
    EXPECT_TRUE(ofKind("mark").empty());
}

TEST_F(HeadlessDriverTest, PrefDumpListsTheWholeStoreInKeyOrder) {
    // The keys are set out of order and Tank1 twice, so the second dump has to sort them and show
    // only the last value, 4.
    ASSERT_EQ(run("pref dump\npref set Volume float 0.5\npref set Name string \"Robo Tron\"\npref set Tank1 int 3\n"
                  "pref set Tank1 int 4\npref dump\n"),
              HeadlessDriver::kOk);
    const auto dumps = ofKind("prefs");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["prefs"], nlohmann::json::object()) << "a fresh data folder stores nothing";
    EXPECT_EQ(dumps[1]["prefs"], (nlohmann::json{{"Name", {{"type", "string"}, {"value", "Robo Tron"}}},
                                                 {"Tank1", {{"type", "int"}, {"value", 4}}},
                                                 {"Volume", {{"type", "float"}, {"value", 0.5}}}}));
    // The raw text is searched because parsed JSON objects compare equal whatever order their keys
    // were written in.
    EXPECT_NE(out.str().find(R"("kind":"prefs","prefs":{"Name":{"type":"string","value":"Robo Tron"},"Tank1":{)"),
              std::string::npos)
        << "keys in order, type before value:\n"
        << out.str();
    // Four set commands make four records, even though two of them wrote the same key.
    EXPECT_EQ(ofKind("pref").size(), 4u) << "a dump writes nothing";
}

TEST_F(HeadlessDriverTest, PlaceMovesTheObjectWithItsChildren) {
    // No frame runs between place and dump, so the new position must reach the child at once.
    ASSERT_EQ(run("place Lamp 1 -2 3.5\ndump Lamp\n"), HeadlessDriver::kOk);
    const auto objects = ofKind("state").at(0)["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["pos"], (nlohmann::json{1, -2, 3.5}));
    EXPECT_EQ(objects[1]["pos"], (nlohmann::json{1, -2, 3.5})) << "the child stands where its parent went";

    // Here a missing object is an error straight away, whereas waitfor would keep looking for it.
    EXPECT_EQ(run("place Ghost 0 0 0\nmark never\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "place: no active object named 'Ghost'");
    EXPECT_TRUE(ofKind("mark").empty());
}

TEST_F(HeadlessDriverTest, PlaceMovesAFallingBodyAndStopsIt) {
    // The first second lets the crate build up speed. The one frame after place then shows whether
    // that speed was kept or dropped.
    ASSERT_EQ(run("wait 1\nplace crate 5 20 -3\nframes 1\n", startingAt("Drop")), HeadlessDriver::kOk);
    eng::Object* crate = runtime->activeScene()->find("crate");
    const eng::Vec3 at = crate->transform().position();
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.z, -3);
    // With a gravity of 9.81, for example, one frame from rest falls about 0.003 units, inside the
    // tolerance. A speed kept from one second of falling would carry it about 0.16 units and fail.
    EXPECT_NEAR(at.y, 20, 0.01) << "one frame from rest, not a second's fall speed";
    EXPECT_LT(std::abs(crate->getComponent<eng::RigidBody>()->velocity().y), 0.5f);
}

TEST_F(HeadlessDriverTest, AimTurnsThePlayerToTheNearestTaggedObject) {
    // The robot is the object tagged Player, and aim names only the target's tag. Two objects
    // carry that tag, so the command has to choose by distance.
    ASSERT_EQ(run("aim TrafficCar\ndump robot\n"), HeadlessDriver::kOk);
    const auto state = ofKind("state").at(0);
    ASSERT_EQ(state["objects"].size(), 1u);
    EXPECT_EQ(state["objects"][0]["euler"], (nlohmann::json{0, 90, 0})) << "yaw 90 faces +X, where the car is";
}

TEST_F(HeadlessDriverTest, DumpDescribesEveryObjectInSceneOrderOrOneSubtree) {
    // A dump without a name covers all five objects of the scene, and one with a name covers that
    // object and its children, here Lamp and Bulb.
    ASSERT_EQ(run("dump\ndump Lamp\n"), HeadlessDriver::kOk);
    const auto states = ofKind("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["scene"], (nlohmann::json{{"index", 0}, {"name", "Alpha"}}));
    EXPECT_EQ(states[0]["timescale"], 1.0);
    std::vector<std::string> paths;
    // A child is listed right after its parent, and its path is the parent's path, a slash and its
    // own name.
    for (auto& o : states[0]["objects"]) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Lamp", "Lamp/Bulb", "robot", "car", "far car"}));
    EXPECT_EQ(states[0]["objects"][0]["enabled"], (nlohmann::json{{"Lamp", true}}));
    EXPECT_EQ(states[0]["objects"][3]["pos"], (nlohmann::json{10, 0, 0}));
    EXPECT_EQ(states[1]["objects"].size(), 2u);
    EXPECT_FALSE(states[0].contains("level")) << "no level without the game's level state";
}

TEST_F(HeadlessDriverTest, GameHooksCarryTheLevelIndexIntoTheRunAndTheStateRecord) {
    int level = 0;
    // The first hook reads the level and the second writes it. The level starts at 0, so a 7 in
    // the state record proves that the option was written before the dump read it back.
    GameHooks hooks{[&] { return level; }, [&](int l) { level = l; }};
    ASSERT_EQ(run("dump Lamp\n", withLevel(7), hooks), HeadlessDriver::kOk);
    EXPECT_EQ(ofKind("state").at(0)["level"], 7);
    // The same option without hooks has nowhere to put the level. That counts as a failure of the
    // start and not as a script error.
    EXPECT_EQ(run("frames 1\n", withLevel(7)), HeadlessDriver::kFailure) << "--level without the game's state";
}

TEST_F(HeadlessDriverTest, ScriptErrorsStopTheRunWithTheirLine) {
    // The loading frame and frames 1 make frame 2, where the error is recorded. The line in the
    // record is that of the failing command, which is also 2.
    EXPECT_EQ(run("frames 1\nload Nowhere\nmark never\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back(), (nlohmann::json{{"frame", 2},
                                                {"t", 2 / 60.0},
                                                {"rt", 2 / 60.0},
                                                {"kind", "error"},
                                                {"line", 2},
                                                {"text", "load: no scene 'Nowhere' in the build list"}}));
    // An unknown verb is found while the script is read, so even the valid first line is not
    // played and the error is the only record.
    EXPECT_EQ(run("frames 1\nbogus\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().size(), 1u) << "a script that can't be read runs nothing";
    EXPECT_EQ(records().back()["line"], 2);
    EXPECT_EQ(run("dump Ghost\n"), HeadlessDriver::kScriptError);
}

TEST_F(HeadlessDriverTest, ShotWritesTheCurrentFrameAsAPictureOfTheCanvasSize) {
    test::useHeadlessSdl();  // no display needed, whatever this machine has
    // The picture goes into the test's own data folder, and the same path is reused below for the
    // run that has no renderer.
    const std::string file = (data / "frame.png").string();
    DriverOptions options;
    // Only the picture maker is taken from the desktop front end. The rest of the run stays
    // headless.
    options.makeShooter = desktopFrontEnd().makeShooter;
    ASSERT_EQ(run("frames 1\nshot " + file + "\nmark after\n", options), HeadlessDriver::kOk);
    EXPECT_EQ(ofKind("shot").at(0)["file"], file);
    int width = 0, height = 0, channels = 0;
    // Reads only the image's header, which is enough for the size and for showing that a readable
    // picture was written.
    ASSERT_TRUE(stbi_info(file.c_str(), &width, &height, &channels)) << "a PNG at " << file;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    // None of these folders exists. The shot must report that as a script error with the full path
    // and must not pass silently.
    const std::string nowhere = (data / "no" / "such" / "folder" / "frame.png").string();
    EXPECT_EQ(run("shot " + nowhere + "\n", options), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "shot: cannot write " + nowhere);

    // The same writable path as before but default options, so the missing renderer is the only
    // thing that can go wrong.
    EXPECT_EQ(run("shot " + file + "\n"), HeadlessDriver::kScriptError) << "a driver given no renderer";
    EXPECT_EQ(records().back()["text"], "shot: this program has no renderer for screenshots");
}

TEST_F(HeadlessDriverTest, OtherFailuresEndWithExitCodeOne) {
    EXPECT_EQ(run("wait 10\n", boundedTo(5)), HeadlessDriver::kFailure);
    EXPECT_EQ(records().back()["text"], "the run went past --max-seconds 5");
    // An unknown start scene fails the run itself, whereas an unknown scene in a load command is a
    // script error with a line.
    EXPECT_EQ(run("frames 1\n", startingAt("Nowhere")), HeadlessDriver::kFailure);
}

TEST_F(HeadlessDriverTest, NetWaitHoldsTheFramesUntilThePendingRequestsHaveCompleted) {
    // The request starts in the loading frame. The mark, still in frame 1, shows that netwait let
    // real time pass without advancing the game.
    ASSERT_EQ(run("netwait\nmark answered\n", startingAt("Network")), HeadlessDriver::kOk);
    const auto http = ofKind("http");
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http[0]["url"], "http://127.0.0.1:1/");
    EXPECT_TRUE(http[0].contains("error"));
    EXPECT_EQ(http[0]["frame"], 1) << "no frame ran while the request was out";
    EXPECT_EQ(ofKind("mark").at(0)["frame"], 1);
}

TEST_F(HeadlessDriverTest, LinksMailRequestsAndAdCallsOfTheGameAreTraced) {
    // All the calls are made in start during the loading frame. The second frame leaves room for
    // the request to finish.
    ASSERT_EQ(run("frames 2\n", startingAt("Outreach")), HeadlessDriver::kOk);
    EXPECT_EQ(ofKind("link").at(0)["url"], "https://example.test/vorn17");
    const auto mail = ofKind("mail").at(0);
    EXPECT_EQ(mail["productName"], "Vorn17");
    EXPECT_EQ(mail["emailId"], "team@example.test");
    const auto http = ofKind("http").at(0);
    EXPECT_EQ(http["url"], "file:///nonexistent/vorn17.txt");
    EXPECT_TRUE(http.contains("error"));
    const auto ads = ofKind("ad");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["call"], "initialize");
    EXPECT_EQ(ads[0]["consent"], true);
    EXPECT_EQ(ads[1], (nlohmann::json{{"frame", 1},
                                      {"t", 1 / 60.0},
                                      {"rt", 1 / 60.0},
                                      {"kind", "ad"},
                                      {"call", "showIconAd"},
                                      {"index", 10},
                                      {"object", "Out"}}));
}

TEST_F(HeadlessDriverTest, ThePassPhraseNeverReachesTheTrace) {
    // The phrase stands once as a proper value and once in a line that is not a key and value, so
    // a complaint quoting the bad line would be caught as well.
    test::writeFile(data / "vorn17.ini",
                    "[cipher]\npass_phrase = Zq7Xw9Lp3Rt5Vn1K\nthis line is broken "
                    "Zq7Xw9Lp3Rt5Vn1K\n[app]\nproduct_name = Vorn17\n");
    ASSERT_EQ(run("frames 2\ndump\n", startingAt("Outreach")), HeadlessDriver::kOk);
    // Makes sure that something was logged, as a search through a trace without log lines would
    // prove little.
    EXPECT_FALSE(ofKind("log").empty());
    EXPECT_EQ(out.str().find("Zq7Xw9Lp3Rt5Vn1K"), std::string::npos);
}

TEST_F(HeadlessDriverTest, TheSameScriptAndSeedGiveTheSameTrace) {
    // Covers timers, a dump, a stored value and a change of scene, so a difference in any of them
    // would show in the text.
    const std::string script = "wait 2\ndump\npref set Tank2 float 1.5\nload Beta\nframes 3\ndump\n";
    ASSERT_EQ(run(script, {}, {}, 99), HeadlessDriver::kOk);
    // Copied because the next run overwrites out.
    const std::string first = out.str();
    ASSERT_EQ(run(script, {}, {}, 99), HeadlessDriver::kOk);
    EXPECT_EQ(out.str(), first);
    // Only the seed differs. The number that Lamp logs at start comes from it, so the traces must
    // part.
    ASSERT_EQ(run(script, {}, {}, 100), HeadlessDriver::kOk);
    EXPECT_NE(out.str(), first) << "the seed reaches the game's random draws";
}

}  // namespace
}  // namespace app
