/*
 * Checks what the desktop app does when the player leaves the window, comes back or closes it.
 * WindowAttention is tested alone with lists of SDL events, and pauseLevel on a made-up HUD. The
 * remaining tests run the game in a headless window: open builds the runtime and the app, handle
 * feeds in window events, and frames plays on before the checks. Leaving a running level must
 * press its own pause button once, and returning must not resume it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/window_lifecycle.h"
#include "app/session/game_hooks.h"
#include "app/session/game_session.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/prefs.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/time_controller.h"
#include "input_scene.h"
#include "platform/analytics_service/analytics_service.h"
#include "sdl_events.h"
#include "support/case_names.h"
#include "support/headless_game.h"
#include "support/headless_sdl.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using Change = WindowAttention::Change;

struct AttentionCase {
    std::string name;
    // Sent in this order to one WindowAttention, so each answer depends on the events before it.
    std::vector<SDL_WindowEventID> events;
    std::vector<Change> changes;  // one for each event
    bool attendedAfter;
};

class WindowAttentionTest : public ::testing::TestWithParam<AttentionCase> {};

TEST_P(WindowAttentionTest, ReportsOnlyTheEventsThatTakeThePlayerAwayOrBringThemBack) {
    // A new one counts as attended, which is why a first SHOWN event reports None.
    WindowAttention attention;
    std::vector<Change> changes;
    for (SDL_WindowEventID event : GetParam().events) changes.push_back(attention.onWindowEvent(event));
    EXPECT_EQ(changes, GetParam().changes);
    EXPECT_EQ(attention.attended(), GetParam().attendedAfter);
}

// Focus and visibility are tracked apart, and only a change of the combined state is reported. In
// the last case RESTORED undoes the minimising but the focus is still gone, so the answer is None
// and the player still counts as away.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowAttentionTest,
    ::testing::Values(
        AttentionCase{"FocusLostAndGained",
                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                      {Change::Lost, Change::Regained},
                      true},
        AttentionCase{
            "HiddenAndShown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {Change::Lost, Change::Regained}, true},
        AttentionCase{"RepeatsAndOtherEventsChangeNothing",
                      {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST,
                       SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED},
                      {Change::None, Change::Lost, Change::None, Change::None, Change::Regained, Change::None},
                      true},
        // Minimising takes the focus as well; the player is back only once both have returned.
        AttentionCase{"MinimisedComesBackWithBothFocusAndRestore",
                      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_RESTORED},
                      {Change::Lost, Change::None, Change::None, Change::Regained},
                      true},
        AttentionCase{"StillUnfocusedWhenRestored",
                      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      {Change::Lost, Change::None, Change::None},
                      false}),
    test::caseNames());

// A made-up HUD: a pause button "Pasue" at canvas (20, 600), and what else a case puts on it.
struct PauseButtonCase {
    std::string name;
    bool interactable;
    bool shaded;  // a card's shade drawn over the button on a canvas above
    // What the journal must hold afterwards; an empty list also means that pauseLevel must return
    // false.
    std::vector<std::string> calls;
};

class PauseLevelTest : public test::SceneFixture, public ::testing::WithParamInterface<PauseButtonCase> {};

TEST_P(PauseLevelTest, TapsThePauseButtonOnlyWhereAFingerCould) {
    // Set inside the load callback and read after it; the object itself belongs to the scene.
    test::Journal* journal = nullptr;
    load([&](eng::Scene& s) {
        journal = s.createObject("journal")->addComponent<test::Journal>();
        test::addButton(s, *journal, "Pasue", test::addCanvas(s, "Hud"), {20, 600}, {80, 80})->interactable =
            GetParam().interactable;
        // A second button that can be pressed but appears in no expected list, so pressing
        // anything other than "Pasue" fails the test.
        test::addButton(s, *journal, "onflymode(true)", test::addCanvas(s, "Controls"), {1000, 400});
        // The shade's canvas has sorting order 5 and covers all of 1280 x 720, the button
        // included. It has an image but no button of its own, and still has to stop the tap.
        if (GetParam().shaded)
            test::addElement(s, "shade", test::addCanvas(s, "Cards", 5), {0, 0}, {1280, 720})
                ->addComponent<eng::Image>();
    });
    EXPECT_EQ(pauseLevel(scene(), nullptr), !GetParam().calls.empty());
    EXPECT_EQ(journal->calls, GetParam().calls);
}

// A successful tap is a whole press: down, up and then click, in that order.
INSTANTIATE_TEST_SUITE_P(
    Huds, PauseLevelTest,
    ::testing::Values(PauseButtonCase{"Open", true, false, {"down Pasue", "up Pasue", "click Pasue"}},
                      PauseButtonCase{"UnderACardsShade", true, true, {}},
                      PauseButtonCase{"NotInteractable", false, false, {}}),
    test::caseNames());

// The game as it ships in an (offscreen) window, started on `start` with level index `level`.
struct GameWindowTest : ::testing::Test {
    // Declared first and so destroyed last, after the runtime and the app that were started with
    // its path.
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<DesktopApp> app;

    void SetUp() override {
        test::useHeadlessSdl();
        // Game code keeps state in statics, such as TimeController::isGamePaused, so it is reset
        // both before and after a test to keep one test's pause out of the next.
        eng::resetStatics();
    }
    void TearDown() override {
        app.reset();  // a window never outlives the runtime it plays
        runtime.reset();
        eng::resetStatics();
    }

    // The order matters: the runtime must exist before the app that refers to it, and the level
    // index is set before the scene loads so that the scene starts on it. The result of resolve is
    // dereferenced unchecked, so `start` has to name a scene the game knows.
    void open(const std::string& start, int level = 0) {
        CommandLine line = test::quietHeadlessLine(data.path());
        line.start = start;
        runtime = makeGameRuntime(line);
        gameHooks().setLevel(level);
        app = std::make_unique<DesktopApp>(*runtime, settings());
        runtime->scenes().loadScene(*runtime->scenes().resolve(start));
    }
    static DesktopSettings settings() {
        DesktopSettings s = DesktopSettings::defaults();
        s.width = 640;
        s.height = 360;
        s.frameCap = 0;
        s.gamepads = false;
        return s;
    }
    void frames(int count) {
        // A failed ASSERT leaves only this helper, so the calling test records the failure and
        // carries on.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(app->frame(1.0 / 60));
    }
    /// Plays frames of a tenth of a second until an object named `name` is shown; false after `seconds`.
    bool playUntilShown(const std::string& name, double seconds) {
        // Counts game time, not real time: 10 seconds are about a hundred frames, played as fast
        // as they can be drawn.
        for (double played = 0; played < seconds; played += 0.1) {
            if (!app->frame(0.1)) return false;
            // Several objects may share the name and some may be hidden; one that is active
            // together with its parents is enough.
            for (const eng::Object* object : runtime->activeScene()->findAll(name))
                if (object->activeInHierarchy()) return true;
        }
        return false;
    }
    // A reference to the service's live list, which grows as the game plays; copy it to compare
    // before with after.
    const std::vector<std::string>& events() const {
        return runtime->services().get<plat::AnalyticsService>().events();
    }
    // Matches the start of the name only, because the event ends in the level index, as in
    // "level_started_GP_Pause_2".
    long pauses() const {
        return std::count_if(events().begin(), events().end(),
                             [](const std::string& e) { return e.starts_with("level_started_GP_Pause"); });
    }
    // The panel is reached through the dialogs component on the object tagged MainCamera. If any
    // link is missing the answer is false, so a menu scene counts as having no pause panel.
    bool pausePanelShown() {
        eng::Object* hub = runtime->activeScene()->findWithTag("MainCamera");
        auto* dialogs = hub ? hub->getComponent<GameDialogs_Vorn17>() : nullptr;
        return dialogs && dialogs->paused && dialogs->paused->activeInHierarchy();
    }
};

class AwayFromALevel : public GameWindowTest, public ::testing::WithParamInterface<SDL_WindowEventID> {};

TEST_P(AwayFromALevel, PausesOnceThroughThePauseButtonAndResumesNothingOnReturn) {
    open("Vorn_GamePlay", 2);
    frames(3);
    // Confirms the level starts unpaused; otherwise the checks below could pass without the window
    // event doing anything.
    ASSERT_EQ(pauses(), 0);
    ASSERT_FALSE(pausePanelShown());

    app->handle(test::windowEvent(GetParam()));
    frames(2);
    EXPECT_EQ(events().back(), "level_started_GP_Pause_2") << "the button's own event, with the level index";
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(pausePanelShown());
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_EQ(runtime->clock().timeScale(), 0);

    // Every way of going away, and of coming back, as window managers send them in turns.
    for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN})
        app->handle(test::windowEvent(away));
    // After these three the window is both visible and focused, so the player counts as back, yet
    // the level must stay paused.
    for (SDL_WindowEventID back : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        app->handle(test::windowEvent(back));
    // Leaving again after a full return is a new loss of attention, unlike the repeats above, and
    // so tries the pause a second time.
    app->handle(test::windowEvent(GetParam()));
    app->handle(test::windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    app->handle(test::windowEvent(SDL_WINDOWEVENT_RESTORED));
    frames(3);
    EXPECT_EQ(pauses(), 1) << "a level already paused has no pause button to tap";
    EXPECT_TRUE(pausePanelShown()) << "the panel waits for the player's Resume";
    EXPECT_TRUE(TimeController::isGamePaused);
    EXPECT_EQ(runtime->clock().timeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, AwayFromALevel,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                           SDL_WINDOWEVENT_HIDDEN),
                         test::caseNames([](SDL_WindowEventID id) {
                             // Any event not named here falls through to "Hidden". A further value
                             // needs its own branch, as GoogleTest rejects two cases with the same
                             // name.
                             return id == SDL_WINDOWEVENT_FOCUS_LOST  ? "FocusLost"
                                    : id == SDL_WINDOWEVENT_MINIMIZED ? "Minimised"
                                                                      : "Hidden";
                         }));

TEST_F(GameWindowTest, AwayFromAMenuNothingIsTappedOrSent) {
    open("Vorn_MainMenu");
    frames(3);
    // A copy, since comparing the live list with itself would prove nothing.
    const std::vector<std::string> before = events();
    app->handle(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frames(2);
    EXPECT_EQ(events(), before);
    EXPECT_EQ(runtime->clock().timeScale(), 1);
}

TEST_F(GameWindowTest, UnderTheMissionCardNothingIsTapped) {
    open("Vorn_GamePlay", 5);
    // Waits until the mission card is up; leaving before then would test an ordinary running
    // level.
    ASSERT_TRUE(playUntilShown("StartMission", 10));
    app->handle(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frames(1);
    EXPECT_EQ(pauses(), 0);
    EXPECT_FALSE(pausePanelShown());
    EXPECT_FALSE(TimeController::isGamePaused);
}

TEST_F(GameWindowTest, ALevelThePlayerPausedIsNotPausedAgain) {
    open("Vorn_GamePlay", 2);
    frames(3);
    // Pauses by the same call the window events lead to, but directly, so the app still counts the
    // player as present and the later focus loss is a real change.
    ASSERT_TRUE(pauseLevel(*runtime->activeScene(), nullptr));
    frames(1);
    ASSERT_EQ(pauses(), 1);
    app->handle(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frames(1);
    EXPECT_EQ(pauses(), 1);
}

TEST_F(GameWindowTest, ClosingTheWindowQuitsAsTheGameDoesWithTheSettingsStoredAndExitCodeZero) {
    open("Vorn_MainMenu");
    frames(2);
    int quits = 0;
    const eng::Connection heard = runtime->device().app().quitting().connect([&] { ++quits; });
    // Taken now because the file is read again after the runtime is gone.
    const std::filesystem::path store = runtime->device().prefs().file();
    // Nothing here saves the value explicitly, so finding it later shows that quitting stored it.
    runtime->device().prefs().setInt("LevelOpen", 4);
    SDL_Event close{};
    close.type = SDL_QUIT;
    // Queued before run starts, so the loop finds the close request waiting and can end.
    // SDL_PushEvent returns 1 when the event was accepted.
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_EQ(app->run(*runtime->scenes().resolve("Vorn_MainMenu")), 0);
    EXPECT_EQ(quits, 1) << "the game's own quit, as Exit then Yes";
    EXPECT_TRUE(runtime->device().app().quitRequested());
    // App before runtime, as in TearDown. With both gone, the value read below can only come from
    // the file and not from the live settings.
    app.reset();
    runtime.reset();

    eng::Log quiet;
    EXPECT_EQ(eng::Prefs(store, quiet).getInt("LevelOpen"), 4);
}

}  // namespace
}  // namespace app
