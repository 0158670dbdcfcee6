#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/desktop_app.h"
#include "input_scene.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using test::addButton;
using test::addCanvas;
using test::addStick;
using test::Journal;
using test::StickEvents;
using test::useHeadlessSdl;
using Calls = std::vector<std::string>;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

// The game in a real (offscreen) window of a size a test picks: a runtime with its device, a scene
// with a button "Play" at canvas (100, 100) to (300, 200) and a joystick.
struct DesktopAppTest : ::testing::Test {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    Journal* journal = nullptr;
    std::unique_ptr<DesktopApp> app;

    void open(int width, int height) {
        app.reset();  // a window never outlives the runtime it plays
        useHeadlessSdl();
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.logToFile = false;
        options.device = std::move(device);
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        runtime->scenes().addScene("Controls", [this](eng::Scene& s) {
            journal = s.createObject("journal")->addComponent<Journal>();
            eng::Object* hud = addCanvas(s, "Hud");
            addButton(s, *journal, "Play", hud, {100, 100}, {200, 100});
            addButton(s, *journal, "onflymode(true)", hud, {1000, 400});
            addStick(s, hud, {20, 300}, 200);
        });
        DesktopSettings settings = DesktopSettings::defaults();
        settings.width = width;
        settings.height = height;
        settings.frameCap = 0;
        settings.gamepads = false;
        app = std::make_unique<DesktopApp>(*runtime, settings);
        runtime->scenes().loadScene(0);
        ASSERT_TRUE(app->frame(1.0 / 60));
    }
};

TEST_F(DesktopAppTest, AMouseClickOnAButtonReachesItsHandler) {
    open(1280, 720);
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 720 - 150));
    app->handle(mouse(SDL_MOUSEBUTTONUP, 210, 720 - 140));
    EXPECT_TRUE(app->frame(1.0 / 60));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, InALetterboxedWindowTheClickIsMappedThroughTheBars) {
    open(1000, 1000);  // canvas 1000 x 562.5 between bars of 218.75 pixels
    const float scale = 1000.0f / 1280;
    const int x = static_cast<int>(200 * scale), y = static_cast<int>(218.75f + (720 - 150) * scale);
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    app->handle(mouse(SDL_MOUSEBUTTONUP, x, y));
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, x, 100));  // on the top bar: nothing
    app->handle(mouse(SDL_MOUSEBUTTONUP, x, 100));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, ATouchTapsAndTheMouseEventsMadeFromTouchesAreNotCountedTwice) {
    open(1280, 720);
    app->handle(finger(SDL_FINGERDOWN, 200 / 1280.0f, (720 - 150) / 720.0f, 3));
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 200, 720 - 150);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    app->handle(synthetic);
    app->handle(finger(SDL_FINGERUP, 200 / 1280.0f, (720 - 150) / 720.0f, 3));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, AMouseDragOnTheJoystickMovesIt) {
    open(1280, 720);
    StickEvents events;
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, 120, 720 - 400));  // the stick's centre
    app->handle(mouse(SDL_MOUSEMOTION, 120, 720 - 500));      // to its top edge
    app->frame(1.0 / 60);
    app->handle(mouse(SDL_MOUSEBUTTONUP, 120, 720 - 500));
    app->frame(1.0 / 60);
    EXPECT_EQ(events.seen, (Calls{"moved playerjoystick 0.00 1.00", "ended playerjoystick 0.00 0.00"}));
}

TEST_F(DesktopAppTest, KeysWorkTheirButtonsAndTheWindowsOwnKeysAct) {
    open(1280, 720);
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_F));
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(true)", "up onflymode(true)", "click onflymode(true)"}));

    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F12));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_F12));
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F3));  // the overlay must not spoil the frame
    EXPECT_TRUE(app->frame(1.0 / 60));
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().extension() == ".png" && entry.path().filename().string().starts_with("screenshot-")) ++shots;
    EXPECT_EQ(shots, 1) << "F12 saves the frame into the persistent folder";
}

TEST_F(DesktopAppTest, ClosingTheWindowOrTheGameQuittingEndsTheLoop) {
    open(1280, 720);
    runtime->device().app().quit();
    EXPECT_FALSE(app->frame(1.0 / 60));
    open(1280, 720);
    SDL_Event close{};
    close.type = SDL_QUIT;
    app->handle(close);
    EXPECT_FALSE(app->frame(1.0 / 60));
}

}  // namespace
}  // namespace app
