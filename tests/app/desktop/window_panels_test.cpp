#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/desktop_app.h"
#include "panel_scenes.h"
#include "support/case_names.h"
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
    e.button.y = static_cast<int>(720 - canvas.y);
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event padEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A screen of the game in a 1280 x 720 offscreen window, with a data folder of its own.
struct WindowPanelsTest : ::testing::Test {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    test::Journal* journal = nullptr;
    std::unique_ptr<DesktopApp> app;

    void open(PanelScreen screen) {
        app.reset();
        test::useHeadlessSdl();
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.logToFile = false;
        options.device = std::move(device);
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        runtime->scenes().addScene("Screen", [this, screen](eng::Scene& s) { journal = buildPanelScreen(s, screen); });
        DesktopSettings settings = DesktopSettings::defaults();
        settings.frameCap = 0;
        settings.gamepads = false;
        app = std::make_unique<DesktopApp>(*runtime, settings);
        runtime->scenes().loadScene(0);
        ASSERT_TRUE(app->frame(1.0 / 60));
    }
    void click(eng::Vec2 canvas) {
        app->handle(mouseButton(SDL_MOUSEBUTTONDOWN, canvas));
        app->handle(mouseButton(SDL_MOUSEBUTTONUP, canvas));
        app->frame(1.0 / 60);
    }
    void key(SDL_Scancode code) {
        app->handle(keyEvent(SDL_KEYDOWN, code));
        app->handle(keyEvent(SDL_KEYUP, code));
        app->frame(1.0 / 60);
    }
    void pad(SDL_GameControllerButton button) {
        app->handle(padEvent(SDL_CONTROLLERBUTTONDOWN, button));
        app->handle(padEvent(SDL_CONTROLLERBUTTONUP, button));
        app->frame(1.0 / 60);
    }
    const WindowPanels& panels() const { return app->panels(); }
    std::filesystem::path settingsFile() { return runtime->device().paths().persistent() / DesktopSettings::kFileName; }
};

// How a panel is opened, and which one.
enum class Opening { HelpByKey, HelpByButton, OptionsByKey, OptionsByButton };

struct FallCase {
    std::string name;
    PanelScreen screen;
    Opening opening;
};

class PanelsTakeTheInput : public WindowPanelsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PanelsTakeTheInput, NothingFallsThroughToTheGameUnderneath) {
    const FallCase& c = GetParam();
    open(c.screen);
    switch (c.opening) {
        case Opening::HelpByKey: key(SDL_SCANCODE_F1); break;
        case Opening::OptionsByKey: key(SDL_SCANCODE_F2); break;
        case Opening::HelpByButton: click(panels().buttons().help.value().center()); break;
        case Opening::OptionsByButton: click(panels().buttons().options.value().center()); break;
    }
    const bool help = c.opening == Opening::HelpByKey || c.opening == Opening::HelpByButton;
    ASSERT_TRUE(help ? panels().help().isOpen() : panels().options().isOpen());
    ASSERT_EQ(journal->calls, Calls{}) << "opening it pressed nothing of the game's";
    // The game's keys and buttons, and taps on its controls inside the panel's card.
    for (SDL_Scancode code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_R, SDL_SCANCODE_2}) key(code);
    pad(SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLER_BUTTON_START);
    const eng::Rect card = help ? panels().help().card() : panels().options().card();
    for (const char* name : {"Play", "Btn_Resume", "Btn_Restart", "onfire", "press(throttle)"})
        if (const eng::Object* o = runtime->activeScene()->find(name))
            if (const eng::Vec2 at = o->getComponent<eng::RectTransform>()->canvasRect().center(); card.contains(at))
                click(at);
    EXPECT_EQ(journal->calls, Calls{});
    EXPECT_TRUE(panels().open());
}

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
        case Closing::ClickOutside: click({10, 710}); break;
    }
    EXPECT_FALSE(panels().open());
    EXPECT_EQ(journal->calls, Calls{}) << "the closing press is the help's";
    key(SDL_SCANCODE_SPACE);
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
    open(PanelScreen::Paused);
    const WindowButtons paused = panels().buttons();
    ASSERT_TRUE(paused.help && paused.options);
    for (const char* name : {"Btn_Resume", "Btn_Restart", "Btn_Main"}) {
        const eng::Rect r = runtime->activeScene()->find(name)->getComponent<eng::RectTransform>()->canvasRect();
        for (const eng::Rect& mine : {*paused.help, *paused.options})
            EXPECT_FALSE(mine.x < r.x + r.width && r.x < mine.x + mine.width && mine.y < r.y + r.height &&
                         r.y < mine.y + mine.height)
                << name << " overlaps a window button";
    }
    runtime->activeScene()->find("Btn_Resume")->setActive(false);
    EXPECT_FALSE(panels().buttons().options) << "the pause panel is going";
}

TEST_F(WindowPanelsTest, OptionsChangeTheWindowAtOnceAndAreSavedWithThePlayersOwnLines) {
    open(PanelScreen::Paused);
    test::writeFile(settingsFile(), "[keys]\nfire = K\n");
    click(panels().buttons().options.value().center());
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_LEFT);  // music 0.6 -> 0.5
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);  // full screen
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    key(SDL_SCANCODE_F11);
    EXPECT_TRUE(panels().options().values().fullscreen) << "the window's own key shows on the panel";
    key(SDL_SCANCODE_F11);
    EXPECT_FALSE(panels().options().values().fullscreen);
    eng::Log log;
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
    test::makeHostileFile(settingsFile(), test::HostileFile::Folder);
    eng::LogCapture capture(runtime->log());
    click(panels().buttons().options.value().center());
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    EXPECT_FLOAT_EQ(panels().options().values().master, 0.7f) << "the change still holds for this run";
    std::size_t said = 0;
    for (const eng::LogLine& line : capture.lines())
        said += line.level == eng::LogLevel::Error && line.text.find("options not saved") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
    key(SDL_SCANCODE_ESCAPE);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(journal->calls, (Calls{"down Btn_Resume", "up Btn_Resume", "click Btn_Resume"}));
}

}  // namespace
}  // namespace app
