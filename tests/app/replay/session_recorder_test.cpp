/*
 * Plays made-up pointer gestures on a small scene while a SessionRecorder listens, then checks
 * both the script it wrote and what that script does when the driver runs it. The fixture stands
 * in for the window: the recorder observes the pointer, and is also told when input has been
 * applied and when a frame begins and ends. Gesture cases compare the script with its expected
 * text, then the press journal and the stick of the two runs. The tests after them cover presses
 * and settings that a script cannot express, which are left out with a warning.
 */
#include "app/replay/session_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/desktop/input_scene.h"
#include "app/desktop/pointer_input.h"
#include "app/driver/headless_driver.h"
#include "app/driver/trace.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// One scene of a button "Play" (100, 100)-(300, 200), a second "Play" (600, 100)-(800, 200) made after
// it, a plain panel (900, 400)-(1100, 600) and the joystick (20, 300)-(220, 500), each press noted.
struct Controls {
    // Both pointers are null until build() has run, which happens when the scene loads and not
    // when the runtime is made.
    test::Journal* journal = nullptr;
    plat::VirtualJoystick* stick = nullptr;

    void build(eng::Scene& s) {
        journal = s.createObject("journal")->addComponent<test::Journal>();
        eng::Object* hud = test::addCanvas(s, "Hud");
        test::addButton(s, *journal, "Play", hud, {100, 100}, {200, 100});
        // Both buttons note the same words for a press, so this extra listener is what tells a
        // click on the second from one on the first. It runs after the button's own note: "click
        // Play", then "click the other Play".
        test::addButton(s, *journal, "Play", hud, {600, 100}, {200, 100})
            ->onClick.bind(journal, &test::Journal::note, "click the other Play");
        test::addElement(s, "Panel", hud, {900, 400}, {200, 200})->addComponent<eng::Image>();
        stick = test::addStick(s, hud, {20, 300}, 200);
    }
};

// The scene builder keeps a reference to `controls` and runs at the scene load, so `controls` must
// outlive the runtime returned here.
std::unique_ptr<eng::Runtime> controlsRuntime(const std::filesystem::path& data, Controls& controls) {
    eng::RuntimeOptions options;
    eng::DeviceOptions device;
    device.dataDir = data;
    device.logToFile = false;
    device.headless = true;
    options.device = std::move(device);
    auto runtime = std::make_unique<eng::Runtime>(std::move(options));
    runtime->scenes().addScene("Controls", [&controls](eng::Scene& s) { controls.build(s); });
    return runtime;
}

// The scene played with the pointer as the window plays it, recorded; then the recording played by the
// headless driver on the same scene built afresh.
struct SessionRecorderTest : ::testing::Test {
    // Two folders, so that nothing the played run stores can reach the replay.
    test::TempDir windowData, replayData;
    Controls played, replayed;
    // Declaration order matters: members are destroyed in reverse, so the pointer goes before the
    // recorder that observes it, and both go before the runtime they were built on.
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<PointerInput> pointer;
    std::unique_ptr<eng::LogCapture> log;

    void SetUp() override {
        // Static state outlives a test within the process, so it is cleared before the runtime is
        // built and again in TearDown.
        eng::resetStatics();
        runtime = controlsRuntime(windowData.path(), played);
        log = std::make_unique<eng::LogCapture>(runtime->log());
        recorder = std::make_unique<SessionRecorder>(*runtime, ScriptSetup{});
        pointer = std::make_unique<PointerInput>(*runtime);
        pointer->setObserver(recorder.get());
        runtime->scenes().loadScene(0);
        frames(1);  // the run's own first frame, in which the scene loads
    }
    void TearDown() override { eng::resetStatics(); }

    // What the window does around each of its frames.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The order is part of what is tested: pending input is reported before the frame
            // begins, so its commands come ahead of the `frames` line that counts this frame.
            recorder->inputApplied();
            recorder->frameBeginning();
            runtime->step();
            recorder->frameEnded();
        }
    }
    void down(eng::Vec2 at) {
        // The pointer acts first and the recorder is told afterwards, once per event. Two stick
        // events between the same two frames therefore give two `stick` lines and not just the
        // last state.
        pointer->down(PointerInput::kMouse, at);
        recorder->inputApplied();
    }
    void move(eng::Vec2 at) {
        pointer->move(PointerInput::kMouse, at);
        recorder->inputApplied();
    }
    void up(eng::Vec2 at) {
        pointer->up(PointerInput::kMouse, at);
        recorder->inputApplied();
    }

    /// The recording past its first line, which names the game's version.
    std::string commands() const {
        const std::string script = recorder->script();
        // With no line break in the script, find() gives npos, and npos + 1 wraps to 0, so the
        // whole text is returned.
        return script.substr(script.find('\n') + 1);
    }

    /// The recording played by the driver; its exit code.
    int replay() {
        eng::resetStatics();  // the stick's events are the process's: the window's listeners go
        auto again = controlsRuntime(replayData.path(), replayed);
        std::ostringstream out;
        Trace trace(out, again->clock());
        std::istringstream in(recorder->script());
        const int code = HeadlessDriver(*again, trace, DriverOptions{}).run(parseScript(in));
        // Copied out while `again` is alive: it is destroyed on return, and the pointers in
        // `replayed` must not be followed after that.
        replayedAxis = replayed.stick->axis();
        replayedHeld = replayed.stick->isHeld();
        replayedJournal = replayed.journal->calls;
        return code;
    }
    eng::Vec2 replayedAxis;
    bool replayedHeld = false;
    std::vector<std::string> replayedJournal;
};

struct Gesture {
    const char* name;
    std::function<void(SessionRecorderTest&)> play;
    const char* script;
};

void PrintTo(const Gesture& gesture, std::ostream* out) { *out << gesture.name; }

// Takes the parameter through WithParamInterface, so the same fixture also serves the plain TEST_F
// cases below.
class RecordedGestureTest : public SessionRecorderTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(RecordedGestureTest, IsWrittenAsTheDriversCommandsAndPlaysTheSameAgain) {
    GetParam().play(*this);
    EXPECT_EQ(commands(), GetParam().script);
    // The played run's results are copied before replay(), which resets the static state while the
    // first runtime still exists.
    const std::vector<std::string> journal = played.journal->calls;
    const eng::Vec2 axis = played.stick->axis();
    const bool held = played.stick->isHeld();
    ASSERT_EQ(replay(), HeadlessDriver::kOk) << recorder->script();
    EXPECT_EQ(replayedJournal, journal);
    EXPECT_EQ(replayedAxis, axis);  // exactly: the same bits
    EXPECT_EQ(replayedHeld, held);
}

INSTANTIATE_TEST_SUITE_P(
    SessionRecorder, RecordedGestureTest,
    ::testing::Values(
        Gesture{"AClickWithinOneFrameIsATap",
                [](SessionRecorderTest& t) {
                    t.frames(2);
                    t.down({150, 150});
                    t.up({150, 150});
                    t.frames(1);
                },
                "frames 2\ntap Play\nframes 1\n"},
        Gesture{"AClickAcrossFramesIsAHoldAReleaseAndAClick",
                [](SessionRecorderTest& t) {
                    t.down({150, 150});
                    t.frames(3);
                    // Still inside the button, (100, 100)-(300, 200), though not where it went
                    // down, so the release also counts as a click.
                    t.up({160, 140});
                },
                "hold Play\nframes 3\nrelease Play\nclick Play\n"},
        Gesture{"ALetGoOffTheButtonReleasesWithoutAClick",
                [](SessionRecorderTest& t) {
                    t.down({150, 150});
                    t.frames(1);
                    // At y 400 the pointer is above the button's top edge at 200, so there is a
                    // release and no click.
                    t.up({150, 400});
                    t.frames(4);
                },
                "hold Play\nframes 1\nrelease Play\nframes 4\n"},
        Gesture{"PressesThatLandNowhereAreNotWritten",
                [](SessionRecorderTest& t) {
                    // Each press runs one frame and one more follows the loop: 1 + 1 + 1 gives a
                    // single `frames 3`, as an unwritten press does not split the count.
                    for (eng::Vec2 at : {eng::Vec2{1000, 500}, eng::Vec2{50, 50}}) {  // the panel, the bare canvas
                        t.down(at);
                        t.frames(1);
                        t.up(at);
                    }
                    t.frames(1);
                },
                "frames 3\n"},
        Gesture{"TheStickDraggedPastItsRimHoldsTheSameAxisAgain",
                [](SessionRecorderTest& t) {
                    t.down({120, 400});  // its centre
                    t.frames(2);
                    // The stick is 200 wide, so its radius is 100, and 50 above the centre reads
                    // as 0.5.
                    t.move({120, 450});
                    t.frames(2);
                    // The offset from the centre is (251.3, 63.7), about 259.25 long. Divided by
                    // that length it gives about (0.9693, 0.2457), and the script carries enough
                    // digits to restore the same bits.
                    t.move({371.3f, 463.7f});  // far past its rim: clamped
                    t.frames(2);
                },
                "stick playerjoystick 0 0\nframes 2\nstick playerjoystick 0 0.5\nframes 2\n"
                "stick playerjoystick 0.9693446159362793 0.24571137130260468\nframes 2\n"},
        Gesture{"TheStickLetGoIsUnstuck",
                [](SessionRecorderTest& t) {
                    t.down({120, 400});
                    t.move({170, 400});  // each event's change is written, as the driver would make it
                    t.frames(2);
                    t.up({170, 400});
                    t.frames(1);
                },
                "stick playerjoystick 0 0\nstick playerjoystick 0.5 0\nframes 2\nunstick playerjoystick\nframes 1\n"},
        Gesture{"TheStickLetGoAndTakenAgainBetweenTwoFramesIsBoth",
                [](SessionRecorderTest& t) {
                    t.down({120, 400});
                    t.frames(1);
                    t.down({120, 400});  // a press the window never saw end: let go, then taken again
                    t.frames(1);
                },
                "stick playerjoystick 0 0\nframes 1\nunstick playerjoystick\nstick playerjoystick 0 0\nframes 1\n"},
        Gesture{"ClosingTheWindowIsTheQuitAndTheLastWord",
                [](SessionRecorderTest& t) {
                    t.down({120, 400});
                    t.frames(1);
                    // The stick is still held here, yet no `unstick` follows: nothing is written
                    // after `quit`, whatever calls come later.
                    t.recorder->windowClosed();
                    t.recorder->inputApplied();  // the rest of the closing event
                    t.recorder->frameBeginning();
                },
                "stick playerjoystick 0 0\nframes 1\nquit\n"}),
    test::caseNames(&Gesture::name));

TEST_F(SessionRecorderTest, APressOnAButtonTheDriverWouldNotFindByItsNameIsLeftOutWithAWarning) {
    down({700, 150});  // the second "Play": the driver's "Play" is the first
    // The frame is still counted although the press around it is left out, so the replay keeps its
    // timing.
    frames(1);
    up({700, 150});
    down({700, 150});
    up({700, 150});
    down({150, 150});  // the first is written as ever
    up({150, 150});
    EXPECT_EQ(commands(), "frames 1\ntap Play\n");
    // The game itself reacted to all three clicks; the omission concerns the script alone.
    EXPECT_EQ(
        played.journal->calls,
        (std::vector<std::string>{"down Play", "up Play", "click Play", "click the other Play", "down Play", "up Play",
                                  "click Play", "click the other Play", "down Play", "up Play", "click Play"}));
    int warnings = 0;
    for (const eng::LogLine& line : log->lines())
        if (line.text ==
            "Desktop: recording: a press on the button 'Play' is left out: a replay would press another "
            "active button of that name")
            ++warnings;
    EXPECT_EQ(warnings, 2);  // one a press
}

TEST_F(SessionRecorderTest, TheStartConditionsGoFirstAsSetupLines) {
    ScriptSetup setup;
    setup.seed = 7;
    setup.fps = 30;
    setup.start = "Vorn GamePlay";
    setup.level = 2;
    setup.platform = "desktop";
    setup.offline = true;
    // A setting is spelled as one argument, so the quotes enclose the whole `Name=a b`. The value
    // of Bad contains double quotes, which have no spelling, so that setting is dropped and the
    // others stay.
    setup.prefs = {{"ConsentAd", "1"}, {"Name", "a b"}, {"Bad", "say \"hi\""}};
    // A second recorder on the fixture's runtime. No frame or input is reported to it, so its
    // script is just the heading and the setup lines.
    const SessionRecorder withSetup(*runtime, setup);
    EXPECT_EQ(withSetup.script(),
              "# vorn17 " VORN17_VERSION
              ": a session recorded in the window; vorn17 --headless --script FILE plays "
              "it again\n"
              "setup seed 7\nsetup fps 30\nsetup start \"Vorn GamePlay\"\nsetup level 2\nsetup platform desktop\n"
              "setup offline\nsetup pref ConsentAd=1\nsetup pref \"Name=a b\"\n");
    EXPECT_TRUE(log->contains(
        "Desktop: recording: the stored setting Bad is left out: a script cannot spell the name 'Bad=say \"hi\"'"));
}

}  // namespace
}  // namespace app
