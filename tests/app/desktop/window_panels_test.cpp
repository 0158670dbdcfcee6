/*
 * Drives the real desktop app with made-up SDL events and checks who receives them: the window's
 * own help and options panels, or the game screen beneath. A test first calls open(), which builds
 * a runtime, one game screen and the app, and then feeds keys, clicks or pad buttons through the
 * app's event handler, followed by a frame. Two things are then compared: the state of the panels,
 * and the journal, where the screen's controls record the presses they get. An empty journal means
 * that the window kept the input to itself. Other tests follow the options into the settings file
 * and walk the menu focus across both sets of buttons.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/desktop_app.h"
#include "panel_scenes.h"
#include "sdl_events.h"
#include "support/case_names.h"
#include "support/device_runtime.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using test::PanelScreen;
using Calls = std::vector<std::string>;

// The window's own pixels are the canvas's here (1280 x 720), y down.
SDL_Event mouseButton(Uint32 type, eng::Vec2 canvas) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(canvas.x);
    // Canvas positions count y upwards and SDL counts it downwards, so y is flipped: canvas (10,
    // 710) becomes window pixel (10, 10), near the top left corner.
    e.button.y = static_cast<int>(720 - canvas.y);
    return e;
}

// A screen of the game in a 1280 x 720 offscreen window, with a data folder of its own.
struct WindowPanelsTest : ::testing::Test {
    // The order of these members matters. They are destroyed from last to first, so the app goes
    // before the runtime it refers to, and the runtime goes before the folder it keeps its data
    // in.
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    // Filled in by the scene builder that open() registers, and not owned here. A second open()
    // replaces it, so read it through this member instead of keeping a copy.
    test::Journal* journal = nullptr;
    std::unique_ptr<DesktopApp> app;

    void open(PanelScreen screen) {
        // The old app holds a reference to the old runtime, so it has to go before the runtime is
        // replaced. This is what lets one test call open() twice.
        app.reset();
        test::useHeadlessSdl();
        runtime = std::make_unique<eng::Runtime>(test::withDevice(data.path()));
        runtime->scenes().addScene("Screen", [this, screen](eng::Scene& s) { journal = buildPanelScreen(s, screen); });
        DesktopSettings settings = DesktopSettings::defaults();
        settings.frameCap = 0;
        // The pad() helper hands controller events straight to the app, so no real gamepad has to
        // be found.
        settings.gamepads = false;
        app = std::make_unique<DesktopApp>(*runtime, settings);
        runtime->scenes().loadScene(0);
        // The first frame runs here, so a test starts with the screen already up. A failed
        // assertion leaves this helper only; the calling test carries on.
        ASSERT_TRUE(app->frame(1.0 / 60));
    }
    void click(eng::Vec2 canvas) {
        // Press and release are both handled before the one frame that follows, so a whole click
        // fits in a single frame. key() and pad() work in the same way.
        app->handle(mouseButton(SDL_MOUSEBUTTONDOWN, canvas));
        app->handle(mouseButton(SDL_MOUSEBUTTONUP, canvas));
        app->frame(1.0 / 60);
    }
    void key(SDL_Scancode code) {
        app->handle(test::key(SDL_KEYDOWN, code));
        app->handle(test::key(SDL_KEYUP, code));
        app->frame(1.0 / 60);
    }
    void pad(SDL_GameControllerButton button) {
        app->handle(test::padButton(SDL_CONTROLLERBUTTONDOWN, button));
        app->handle(test::padButton(SDL_CONTROLLERBUTTONUP, button));
        app->frame(1.0 / 60);
    }
    const WindowPanels& panels() const { return app->panels(); }
    // The path comes from the runtime's device, so this can be called only after open().
    std::filesystem::path settingsFile() { return runtime->device().paths().persistent() / DesktopSettings::kFileName; }
};

// How a panel is opened, and which one.
enum class Opening { HelpByKey, HelpByButton, OptionsByKey, OptionsByButton };

struct FallCase {
    std::string name;
    PanelScreen screen;
    Opening opening;
};

// The fixture and the parameter come from separate bases, so that these cases share open(), key()
// and the other helpers with the plain TEST_F tests.
class PanelsTakeTheInput : public WindowPanelsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PanelsTakeTheInput, NothingFallsThroughToTheGameUnderneath) {
    const FallCase& c = GetParam();
    open(c.screen);
    switch (c.opening) {
        case Opening::HelpByKey: key(SDL_SCANCODE_F1); break;
        case Opening::OptionsByKey: key(SDL_SCANCODE_F2); break;
        // value() throws if the window shows no such button, so a missing button fails the case
        // here instead of clicking at a meaningless place.
        case Opening::HelpByButton: click(panels().buttons().help.value().center()); break;
        case Opening::OptionsByButton: click(panels().buttons().options.value().center()); break;
    }
    // Reduces the four ways of opening to the one question the checks below need: which of the two
    // panels should be up.
    const bool help = c.opening == Opening::HelpByKey || c.opening == Opening::HelpByButton;
    ASSERT_TRUE(help ? panels().help().isOpen() : panels().options().isOpen());
    ASSERT_EQ(journal->calls, Calls{}) << "opening it pressed nothing of the game's";
    // The game's keys and buttons, and taps on its controls inside the panel's card.
    for (SDL_Scancode code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_R, SDL_SCANCODE_2}) key(code);
    pad(SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLER_BUTTON_START);
    const eng::Rect card = help ? panels().help().card() : panels().options().card();
    // No screen needs to have all of these controls: a name that is not found is skipped. So is a
    // control whose centre lies outside the card, because a click out there is a different case,
    // one that closes the help.
    for (const char* name : {"Play", "Btn_Resume", "Btn_Restart", "onfire", "press(throttle)"})
        if (const eng::Object* o = runtime->activeScene()->find(name))
            if (const eng::Vec2 at = o->getComponent<eng::RectTransform>()->canvasRect().center(); card.contains(at))
                click(at);
    EXPECT_EQ(journal->calls, Calls{});
    // The panel must also still be open. Otherwise one of the presses above would have closed it,
    // and the later ones would no longer have tested anything.
    EXPECT_TRUE(panels().open());
}

// The robot and car cases open the help by key, since a level in play has no room for the window's
// buttons. They have no options case either, because F2 does nothing there.
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelsTakeTheInput,
    ::testing::Values(FallCase{"help over the robot", PanelScreen::Robot, Opening::HelpByKey},
                      FallCase{"help over a car", PanelScreen::Car, Opening::HelpByKey},
                      FallCase{"help from the pause panel", PanelScreen::Paused, Opening::HelpByButton},
                      FallCase{"options from the pause panel", PanelScreen::Paused, Opening::OptionsByButton},
                      FallCase{"options on the pause panel by key", PanelScreen::Paused, Opening::OptionsByKey},
                      FallCase{"help from the main menu", PanelScreen::MainMenu, Opening::HelpByButton},
                      FallCase{"options from the main menu", PanelScreen::MainMenu, Opening::OptionsByButton}),
    test::caseNames());

enum class Closing { Escape, F1, PadB, ClickOutside };

struct CloseCase {
    std::string name;
    Closing closing;
};

class HelpCloses : public WindowPanelsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HelpCloses, AndTheGameTakesItsKeysAgain) {
    open(PanelScreen::Robot);
    key(SDL_SCANCODE_F1);
    ASSERT_TRUE(panels().help().isOpen());
    click(panels().help().card().center());
    ASSERT_TRUE(panels().help().isOpen()) << "a click on the card keeps it";
    switch (GetParam().closing) {
        case Closing::Escape: key(SDL_SCANCODE_ESCAPE); break;
        case Closing::F1: key(SDL_SCANCODE_F1); break;
        case Closing::PadB: pad(SDL_CONTROLLER_BUTTON_B); break;
        // Canvas (10, 710) is ten pixels in from the left and ten down from the top, away from the
        // card in the middle.
        case Closing::ClickOutside: click({10, 710}); break;
    }
    EXPECT_FALSE(panels().open());
    EXPECT_EQ(journal->calls, Calls{}) << "the closing press is the help's";
    key(SDL_SCANCODE_SPACE);
    // One Space press gives three entries in this order, which shows that the game has its keys
    // back as soon as the help is closed.
    EXPECT_EQ(journal->calls, (Calls{"down onfire", "up onfire", "click onfire"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpCloses,
                         ::testing::Values(CloseCase{"escape", Closing::Escape}, CloseCase{"f1", Closing::F1},
                                           CloseCase{"pad b", Closing::PadB},
                                           CloseCase{"click outside", Closing::ClickOutside}),
                         test::caseNames());

TEST_F(WindowPanelsTest, TheWindowsButtonsShowOnlyWhereThereIsRoomAndNothingCoversTheScreen) {
    open(PanelScreen::Robot);
    EXPECT_FALSE(panels().buttons().help || panels().buttons().options);
    key(SDL_SCANCODE_F2);
    EXPECT_FALSE(panels().open()) << "no options in the middle of a level";
    // Starts again with a new runtime and app on the paused screen, but in the same data folder.
    open(PanelScreen::Paused);
    const WindowButtons paused = panels().buttons();
    ASSERT_TRUE(paused.help && paused.options);
    for (const char* name : {"Btn_Resume", "Btn_Restart", "Btn_Main"}) {
        const eng::Rect r = runtime->activeScene()->find(name)->getComponent<eng::RectTransform>()->canvasRect();
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // edges that merely touch pass: a button from x 0 to 100 and another starting at x 100 do
        // not overlap.
        for (const eng::Rect& mine : {*paused.help, *paused.options})
            EXPECT_FALSE(mine.x < r.x + r.width && r.x < mine.x + mine.width && mine.y < r.y + r.height &&
                         r.y < mine.y + mine.height)
                << name << " overlaps a window button";
    }
    // No frame runs between hiding the button and asking again, so the answer has to follow the
    // scene's present state and not that of the last frame.
    runtime->activeScene()->find("Btn_Resume")->setActive(false);
    EXPECT_FALSE(panels().buttons().options) << "the pause panel is going";
}

TEST_F(WindowPanelsTest, OptionsChangeTheWindowAtOnceAndAreSavedWithThePlayersOwnLines) {
    open(PanelScreen::Paused);
    // Written after open(), whose app was given the default settings. The K binding can therefore
    // be in the file at the end only if saving keeps lines that the options panel did not change.
    test::writeFile(settingsFile(), "[keys]\nfire = K\n");
    click(panels().buttons().options.value().center());
    // The focus starts on the master volume, as the next test shows, so one step down reaches the
    // music and two more reach full screen.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_LEFT);  // music 0.6 -> 0.5
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);  // full screen
    // The fixture has no handle on the app's window, so it is found through the GL context that is
    // current on this thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    // SDL's desktop full screen flag contains this bit too, so the check holds for either kind of
    // full screen.
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    key(SDL_SCANCODE_F11);
    EXPECT_TRUE(panels().options().values().fullscreen) << "the window's own key shows on the panel";
    key(SDL_SCANCODE_F11);
    EXPECT_FALSE(panels().options().values().fullscreen);
    eng::Log log;
    // Read back from disk while the panel is still open, so saving cannot wait until it closes.
    // The second path names nothing, which leaves the saved file and the defaults as the only
    // sources.
    const DesktopSettings saved = DesktopSettings::load(runtime->device().paths().persistent(), "/nonexistent", log);
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.5f);
    EXPECT_FALSE(saved.fullscreen);
    EXPECT_EQ(saved.keys.at(Action::Fire), std::vector<std::string>{"K"});
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(panels().open());
    EXPECT_EQ(journal->calls, Calls{}) << "Escape closed the options, it did not resume the game";
}

TEST_F(WindowPanelsTest, ASettingsFileThatCannotBeWrittenCostsOneLogLineAndTheGameGoesOn) {
    open(PanelScreen::Paused);
    // A folder in the file's place makes every attempt to write the settings fail.
    test::makeHostileFile(settingsFile(), test::HostileFile::Folder);
    eng::LogCapture capture(runtime->log());
    click(panels().buttons().options.value().center());
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    // Three presses at the 0.1 step seen for the music volume bring the master volume from 1.0 to
    // 0.7, although none of them could be saved.
    EXPECT_FLOAT_EQ(panels().options().values().master, 0.7f) << "the change still holds for this run";
    // Each matching line adds one, as a true comparison counts as 1. Three changes fail to save,
    // yet a single line is expected, so a held key cannot flood the log.
    std::size_t said = 0;
    for (const eng::LogLine& line : capture.lines())
        said += line.level == eng::LogLevel::Error && line.text.find("options not saved") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
    // The first Escape is used up in closing the options. The second reaches the game and presses
    // its resume button, which accounts for the three entries.
    key(SDL_SCANCODE_ESCAPE);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(journal->calls, (Calls{"down Btn_Resume", "up Btn_Resume", "click Btn_Resume"}));
}

// What a walk of the menu focus ends on, pressed with Enter (or A): one of the window's panels, or a
// button of the game's, named.
constexpr const char* kHelpPanel = "help panel";
// Compared with a std::string below, so the characters are what count, not the addresses of the
// two constants.
constexpr const char* kOptionsPanel = "options panel";

// The keys hold only the moves; the test adds the final Enter itself. The pressed field is one of
// the two panel constants or the name of a game object, and it decides which set of checks runs.
struct FocusWalk {
    std::string name;
    PanelScreen screen;
    std::vector<SDL_Scancode> keys;
    std::string pressed;
    bool gamepad = false;
};

class TheFocusReachesTheWindowsButtons : public WindowPanelsTest, public ::testing::WithParamInterface<FocusWalk> {
protected:
    // The keys stand for the d-pad, the shoulders and A when the walk is on the gamepad.
    void walk(SDL_Scancode code, bool gamepad) {
        if (!gamepad) return key(code);
        switch (code) {
            case SDL_SCANCODE_UP: return pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
            case SDL_SCANCODE_DOWN: return pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            case SDL_SCANCODE_LEFT: return pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            case SDL_SCANCODE_RIGHT: return pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            case SDL_SCANCODE_TAB: return pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            case SDL_SCANCODE_RETURN: return pad(SDL_CONTROLLER_BUTTON_A);
            // A gamepad case that uses an unmapped key fails loudly here. Without this the move
            // would be dropped and the walk would end on the wrong button.
            default: FAIL() << "no gamepad button for scancode " << code;
        }
    }
};

TEST_P(TheFocusReachesTheWindowsButtons, AndEnterPressesWhatItLandsOn) {
    const FocusWalk& c = GetParam();
    open(c.screen);
    for (SDL_Scancode code : c.keys) walk(code, c.gamepad);
    ASSERT_EQ(journal->calls, Calls{}) << "moving the focus pressed nothing";
    walk(SDL_SCANCODE_RETURN, c.gamepad);
    // For a window button the right panel must open, the other must stay shut and the game must
    // hear nothing. For a game button it is the reverse: no panel, and one full click on the named
    // object.
    if (c.pressed == kHelpPanel || c.pressed == kOptionsPanel) {
        EXPECT_TRUE(c.pressed == kHelpPanel ? panels().help().isOpen() : panels().options().isOpen());
        EXPECT_FALSE(c.pressed == kHelpPanel ? panels().options().isOpen() : panels().help().isOpen());
        EXPECT_EQ(journal->calls, Calls{}) << "the game heard a press of the window's button";
    } else {
        EXPECT_FALSE(panels().open());
        EXPECT_EQ(journal->calls, (Calls{"down " + c.pressed, "up " + c.pressed, "click " + c.pressed}));
    }
}

using K = std::vector<SDL_Scancode>;
// K(5, kTab) means five Tabs. On the menu they visit Play, MORE GAMES, Exit, OPTIONS and "?", and
// a sixth returns to Play. On the pause card they visit RESUME, RESTART, HOME, "?" and OPTIONS,
// and a sixth returns to RESUME, since the walk starts at the game's first button and not at the
// top of the card.
constexpr SDL_Scancode kTab = SDL_SCANCODE_TAB, kUp = SDL_SCANCODE_UP, kDown = SDL_SCANCODE_DOWN,
                       kRight = SDL_SCANCODE_RIGHT;

// The main menu reads Play, MORE GAMES, then Exit and OPTIONS side by side, then "?"; the pause card
// "?" (its top corner), OPTIONS, then RESUME, RESTART, HOME. The first move lands on the game's own
// first button as it always has.
INSTANTIATE_TEST_SUITE_P(
    Screens, TheFocusReachesTheWindowsButtons,
    ::testing::Values(
        FocusWalk{"menu first tab", PanelScreen::MainMenu, K{kTab}, "Play"},
        FocusWalk{"menu tab 3", PanelScreen::MainMenu, K{kTab, kTab, kTab}, "Exit"},
        FocusWalk{"menu tab to options", PanelScreen::MainMenu, K{kTab, kTab, kTab, kTab}, kOptionsPanel},
        FocusWalk{"menu tab to help", PanelScreen::MainMenu, K(5, kTab), kHelpPanel},
        FocusWalk{"menu tab wraps", PanelScreen::MainMenu, K(6, kTab), "Play"},
        FocusWalk{"menu arrows to options", PanelScreen::MainMenu, K{kDown, kDown, kRight}, kOptionsPanel},
        FocusWalk{"menu arrows to help", PanelScreen::MainMenu, K{kDown, kDown, kRight, kDown}, kHelpPanel},
        FocusWalk{"menu pad to help", PanelScreen::MainMenu, K(5, kTab), kHelpPanel, true},
        FocusWalk{"pause first tab", PanelScreen::Paused, K{kTab}, "Btn_Resume"},
        FocusWalk{"pause tab 3", PanelScreen::Paused, K{kTab, kTab, kTab}, "Btn_Main"},
        FocusWalk{"pause tab to help", PanelScreen::Paused, K(4, kTab), kHelpPanel},
        FocusWalk{"pause tab to options", PanelScreen::Paused, K(5, kTab), kOptionsPanel},
        FocusWalk{"pause tab wraps", PanelScreen::Paused, K(6, kTab), "Btn_Resume"},
        FocusWalk{"pause arrows to options", PanelScreen::Paused, K{kDown, kUp}, kOptionsPanel},
        FocusWalk{"pause arrows to help", PanelScreen::Paused, K{kDown, kUp, kUp}, kHelpPanel},
        FocusWalk{"pause pad to options", PanelScreen::Paused, K{kDown, kUp}, kOptionsPanel, true}),
    test::caseNames());

TEST_F(WindowPanelsTest, AKeyTheHelpTookIsTheGamesAgainAfterTheWindowLostFocusAndTheHelpClosed) {
    open(PanelScreen::Robot);
    key(SDL_SCANCODE_F1);
    app->handle(test::key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));  // the help takes it
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app->handle(away);  // Space is let go while the window is away: its release never arrives
    away.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    app->handle(away);
    app->frame(1.0 / 60);
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(panels().open());
    journal->calls.clear();  // the pause tapped as the window went away

    // The help took the earlier Space and never saw its release. If that claim outlived the loss
    // of focus, this new press or its release would be swallowed, so the two are sent in separate
    // frames and checked one at a time.
    app->handle(test::key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    app->frame(1.0 / 60);
    EXPECT_EQ(journal->calls, Calls{"down onfire"});
    app->handle(test::key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    app->frame(1.0 / 60);
    EXPECT_EQ(journal->calls, (Calls{"down onfire", "up onfire", "click onfire"})) << "fire is left held";
}

}  // namespace
}  // namespace app
