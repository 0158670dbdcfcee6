/*
 * Drives the desktop window from input to result: a test hands SDL events to the app, runs frames
 * and looks at what came out. Results are read from a journal of button calls, from the stick's
 * events, from the value a frame returns, or from the pixels of a saved screenshot. Each test
 * calls `open()` first, which creates the runtime, the app and the loaded scene that the rest
 * depends on.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <array>

#include "app/desktop/desktop_app.h"
#include "app/desktop/focus_highlight.h"
#include "menu_scene.h"
#include "panel_scenes.h"
#include "sdl_events.h"
#include "support/device_runtime.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using test::addButton;
using test::addCanvas;
using test::addStick;
using test::finger;
using test::Journal;
using test::key;
using test::mouse;
using test::StickEvents;
using test::useHeadlessSdl;
using Calls = std::vector<std::string>;

// The game in a real (offscreen) window of a size a test picks: a runtime with its device, a scene
// with a button "Play" at canvas (100, 100) to (300, 200) and a joystick, or one the test builds.
struct DesktopAppTest : ::testing::Test {
    // Declared first so that the folder is removed last, after the app and the runtime that use it
    // are gone.
    test::TempDir data;
    std::unique_ptr<eng::Runtime> runtime;
    // Owned by the scene. Only the default scene sets it; a test that passes its own builder must
    // read its results elsewhere.
    Journal* journal = nullptr;
    std::unique_ptr<DesktopApp> app;

    // May be called again within a test to start over with a fresh runtime and window. It returns
    // void because ASSERT_TRUE needs that.
    void open(int width, int height, std::function<void(eng::Scene&)> build = {}) {
        app.reset();  // a window never outlives the runtime it plays
        useHeadlessSdl();
        runtime = std::make_unique<eng::Runtime>(test::withDevice(data.path()));
        if (!build)
            build = [this](eng::Scene& s) {
                journal = s.createObject("journal")->addComponent<Journal>();
                eng::Object* hud = addCanvas(s, "Hud");
                addButton(s, *journal, "Play", hud, {100, 100}, {200, 100});
                addButton(s, *journal, "onflymode(true)", hud, {1000, 400});
                addStick(s, hud, {20, 300}, 200);
            };
        runtime->scenes().addScene("Controls", std::move(build));
        DesktopSettings settings = DesktopSettings::defaults();
        settings.width = width;
        settings.height = height;
        settings.frameCap = 0;
        settings.gamepads = false;
        app = std::make_unique<DesktopApp>(*runtime, settings);
        runtime->scenes().loadScene(0);
        // One frame runs before any input, so the scene is live when the first event arrives.
        ASSERT_TRUE(app->frame(1.0 / 60));
    }
};

TEST_F(DesktopAppTest, AMouseClickOnAButtonReachesItsHandler) {
    open(1280, 720);
    // SDL counts y down from the top and the canvas counts it up from the bottom, so 720 - 150 is
    // canvas height 150, the middle of "Play". The release is 10 pixels away but still on the
    // button, so it counts as a click.
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 720 - 150));
    app->handle(mouse(SDL_MOUSEBUTTONUP, 210, 720 - 140));
    EXPECT_TRUE(app->frame(1.0 / 60));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, InALetterboxedWindowTheClickIsMappedThroughTheBars) {
    open(1000, 1000);  // canvas 1000 x 562.5 between bars of 218.75 pixels
    const float scale = 1000.0f / 1280;
    // Canvas point (200, 150) lands on window pixel (156, 664): 200 * 0.78125 is 156.25, and
    // 218.75 + 570 * 0.78125 is about 664.06.
    const int x = static_cast<int>(200 * scale), y = static_cast<int>(218.75f + (720 - 150) * scale);
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    app->handle(mouse(SDL_MOUSEBUTTONUP, x, y));
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, x, 100));  // on the top bar: nothing
    app->handle(mouse(SDL_MOUSEBUTTONUP, x, 100));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, ATouchTapsAndTheMouseEventsMadeFromTouchesAreNotCountedTwice) {
    open(1280, 720);
    // SDL gives touch positions as fractions of the window, so the pixel position is divided by
    // its size.
    app->handle(finger(SDL_FINGERDOWN, 200 / 1280.0f, (720 - 150) / 720.0f, 3));
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 200, 720 - 150);
    // SDL marks the mouse events it makes from touches with this id. If the app took this one as a
    // real press, a second "down Play" would be in the journal.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    app->handle(synthetic);
    app->handle(finger(SDL_FINGERUP, 200 / 1280.0f, (720 - 150) / 720.0f, 3));
    EXPECT_EQ(journal->calls, (Calls{"down Play", "up Play", "click Play"}));
}

TEST_F(DesktopAppTest, AMouseDragOnTheJoystickMovesIt) {
    open(1280, 720);
    StickEvents events;
    app->handle(mouse(SDL_MOUSEBUTTONDOWN, 120, 720 - 400));  // the stick's centre
    // The stick spans canvas (20, 300) to (220, 500), so 100 pixels up from its centre is the full
    // radius and reads as 1.00.
    app->handle(mouse(SDL_MOUSEMOTION, 120, 720 - 500));      // to its top edge
    app->frame(1.0 / 60);
    app->handle(mouse(SDL_MOUSEBUTTONUP, 120, 720 - 500));
    app->frame(1.0 / 60);
    EXPECT_EQ(events.seen, (Calls{"moved playerjoystick 0.00 1.00", "ended playerjoystick 0.00 0.00"}));
}

TEST_F(DesktopAppTest, KeysWorkTheirButtonsAndTheWindowsOwnKeysAct) {
    open(1280, 720);
    // F is bound to flying, which can work either "onflymode(true)" or "onflymode(false)"; this
    // scene has only the first.
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_F));
    EXPECT_EQ(journal->calls, (Calls{"down onflymode(true)", "up onflymode(true)", "click onflymode(true)"}));

    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F12));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_F12));
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_F3));  // the overlay must not spoil the frame
    EXPECT_TRUE(app->frame(1.0 / 60));
    int shots = 0;
    // Counts by both prefix and extension, since the runtime may keep other files in this folder.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().extension() == ".png" && entry.path().filename().string().starts_with("screenshot-")) ++shots;
    EXPECT_EQ(shots, 1) << "F12 saves the frame into the persistent folder";
}

// The frame as F12 saves it, and the colour of the pixel at canvas point (x, y) in it.
std::array<int, 3> shotPixel(DesktopApp& app, const std::filesystem::path& folder, int x, int y) {
    app.handle(key(SDL_KEYDOWN, SDL_SCANCODE_F12));
    app.handle(key(SDL_KEYUP, SDL_SCANCODE_F12));
    // The frame has to run before the folder is searched, because the shot is of a drawn frame.
    app.frame(1.0 / 60);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with("screenshot-")) continue;
        int w = 0, h = 0, channels = 0;
        // The final 3 asks for RGB whatever the file holds, which the factor 3 in the offset below
        // relies on.
        stbi_uc* pixels = stbi_load(entry.path().c_str(), &w, &h, &channels, 3);
        std::filesystem::remove(entry.path());  // the next shot in the same second takes the same name
        if (!pixels) break;
        // Image rows start at the top, so canvas height y is row h - y: (70, 682) in a 720 high
        // shot is row 38. This needs a 1280 x 720 window, where a canvas unit is one pixel, and y
        // from 1 to h.
        const std::size_t at = (static_cast<std::size_t>(h - y) * static_cast<std::size_t>(w) + x) * 3;
        const std::array<int, 3> rgb{pixels[at], pixels[at + 1], pixels[at + 2]};
        stbi_image_free(pixels);
        return rgb;
    }
    // The test is marked as failed but goes on, with black as the colour.
    ADD_FAILURE() << "no screenshot";
    return {};
}

TEST_F(DesktopAppTest, OnAMenuTheArrowsDrawTheFocusShiftTabGoesBackAndTheMouseHidesIt) {
    test::MenuScene menu;
    open(1280, 720, [&](eng::Scene& s) { menu.build(s); });
    // Turns channels from 0..1 into bytes, rounded to the nearest: 0.5 becomes 128.
    const std::array<int, 3> outline{static_cast<int>(kFocusOutline.r * 255 + 0.5f),
                                     static_cast<int>(kFocusOutline.g * 255 + 0.5f),
                                     static_cast<int>(kFocusOutline.b * 255 + 0.5f)};
    // Each channel may be off by 2, which leaves room for rounding on the way to the file.
    const auto nearOutline = [&](std::array<int, 3> rgb) {
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(rgb[c] - outline[c]) > 2) return false;
        return true;
    };
    // A point on the outline above OnBtnBack, which spans canvas (20, 620) to (120, 680).
    EXPECT_FALSE(nearOutline(shotPixel(*app, data.path(), 70, 682)));
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_DOWN));
    app->frame(1.0 / 60);
    EXPECT_TRUE(nearOutline(shotPixel(*app, data.path(), 70, 682))) << "the first arrow focuses the back button";
    // The button's top edge is at 680, so 682 lies within the outline and 690 is well past it.
    EXPECT_FALSE(nearOutline(shotPixel(*app, data.path(), 70, 690))) << "a 4 pixel outline";

    SDL_Event moved = mouse(SDL_MOUSEMOTION, 640, 360);
    // No mouse button is held, so this is a plain move and not a drag.
    moved.motion.state = 0;
    app->handle(moved);
    EXPECT_FALSE(nearOutline(shotPixel(*app, data.path(), 70, 682))) << "hidden once the mouse moves";

    // Hiding the outline does not lose the place: the step back still starts from the back button.
    // The journal holds only the last button's calls, so moving the focus pressed nothing.
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_LSHIFT));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_TAB, KMOD_LSHIFT));
    app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    app->handle(key(SDL_KEYUP, SDL_SCANCODE_RETURN));
    EXPECT_EQ(menu.journal->calls, (Calls{"down OnBtnLevel6", "up OnBtnLevel6", "click OnBtnLevel6"}))
        << "Shift+Tab from the back button wraps to the last";
}

TEST_F(DesktopAppTest, TheFocusOnTheWindowsOwnButtonWearsTheOutlineAndTheWashOverIt) {
    open(1280, 720, [&](eng::Scene& s) { test::buildPanelScreen(s, test::PanelScreen::MainMenu); });
    const std::array<int, 3> outline{static_cast<int>(kFocusOutline.r * 255 + 0.5f),
                                     static_cast<int>(kFocusOutline.g * 255 + 0.5f),
                                     static_cast<int>(kFocusOutline.b * 255 + 0.5f)};
    const auto nearOutline = [&](std::array<int, 3> rgb) {
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(rgb[c] - outline[c]) > 2) return false;
        return true;
    };
    // OPTIONS spans canvas (995, 172) to (1245, 248): a point on the outline above it, and one on the
    // button clear of its caption.
    const std::array<int, 3> plain = shotPixel(*app, data.path(), 1000, 200);
    EXPECT_FALSE(nearOutline(shotPixel(*app, data.path(), 1000, 250)));
    // The count depends on the scene: three other stops come before OPTIONS, so adding or removing
    // one there changes it.
    for (int i = 0; i < 4; ++i) {
        app->handle(key(SDL_KEYDOWN, SDL_SCANCODE_TAB));
        app->handle(key(SDL_KEYUP, SDL_SCANCODE_TAB));
    }
    app->frame(1.0 / 60);
    EXPECT_TRUE(nearOutline(shotPixel(*app, data.path(), 1000, 250))) << "the fourth Tab focuses OPTIONS";
    const std::array<int, 3> washed = shotPixel(*app, data.path(), 1000, 200);
    // Compares the sum of the channels, so the wash must lighten the button but its exact colour
    // is free to change.
    EXPECT_GT(washed[0] + washed[1] + washed[2], plain[0] + plain[1] + plain[2]) << "the wash lies over the button";
}

TEST_F(DesktopAppTest, ClosingTheWindowOrTheGameQuittingEndsTheLoop) {
    open(1280, 720);
    runtime->device().app().quit();
    EXPECT_FALSE(app->frame(1.0 / 60));
    // A fresh runtime and window are needed, since the first runtime has already been told to
    // quit.
    open(1280, 720);
    SDL_Event close{};
    close.type = SDL_QUIT;
    app->handle(close);
    EXPECT_FALSE(app->frame(1.0 / 60));
}

}  // namespace
}  // namespace app
