#pragma once

// The game as `vorn17` opens it in a window, under SDL's offscreen driver, traced and recorded; a test
// plays it with made-up SDL events as a player's mouse and keys would.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/desktop/canvas_hit.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/sdl_events.h"
#include "app/replay/window_recording.h"
#include "app/session/command_line.h"
#include "app/session/game_session.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_sdl.h"

namespace test {

/// The window of the game on `line` (its --record and --trace set by the test), as `vorn17` runs it.
class WindowSession {
public:
    // A small window keeps the software GL's drawing cheap; the canvas is scaled down to it.
    static constexpr int kWidth = 320, kHeight = 180;
    static constexpr float kScale = kWidth / 1280.0f;

    explicit WindowSession(app::CommandLine& line) {
        useHeadlessSdl();
        eng::resetStatics();
        recording_ = std::make_unique<app::WindowRecording>(line);
        runtime_ = app::makeGameRuntime(line);
        recording_->begin(*runtime_);
        eng::Paths& paths = runtime_->device().paths();
        // The settings file is read as the program reads it; the test then picks the window's size.
        app::DesktopSettings settings =
            app::DesktopSettings::load(paths.persistent(), paths.packaged(), runtime_->log());
        settings.width = kWidth;
        settings.height = kHeight;
        settings.frameCap = 0;
        settings.gamepads = false;
        window_ = std::make_unique<app::DesktopApp>(*runtime_, settings);
        if (app::WindowObserver* observer = recording_->observer()) window_->observe(*observer);
        runtime_->scenes().loadScene(*runtime_->scenes().resolve(line.start));
        frames(1);
    }
    ~WindowSession() {
        window_.reset();
        runtime_.reset();
        eng::resetStatics();
    }

    /// Runs `count` frames; false once the game has ended.
    bool frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!window_->frame(1.0 / 60)) return false;
        return true;
    }

    /// Runs frames until a finger could press the button `name` and it has stood still for a quarter of
    /// a second (the menus slide their buttons in), at most `limit` of them.
    void waitForButton(const std::string& name, int limit = 1200) {
        constexpr int kStill = 15;
        std::optional<SDL_Point> last;
        int still = 0;
        for (int i = 0; i < limit && still < kStill; ++i) {
            frames(1);
            const std::optional<SDL_Point> now = buttonCentre(name);
            still = now && last && now->x == last->x && now->y == last->y ? still + 1 : 0;
            last = now;
        }
        ASSERT_GE(still, kStill) << name << " never became pressable";
    }

    /// The window point at the centre of the pressable button `name`, if there is one.
    std::optional<SDL_Point> buttonCentre(const std::string& name) const {
        const eng::Scene* scene = runtime_->activeScene();
        if (!scene) return std::nullopt;
        for (eng::Object* object : scene->findAll(name))
            if (auto* button = object->getComponent<eng::Button>(); button && app::reachable(*scene, button))
                return windowPoint(object);
        return std::nullopt;
    }
    static SDL_Point windowPoint(const eng::Object* object) {
        const eng::Rect area = object->getComponent<eng::RectTransform>()->canvasRect();
        return {static_cast<int>((area.x + area.width / 2) * kScale),
                kHeight - static_cast<int>((area.y + area.height / 2) * kScale)};
    }

    void mouse(Uint32 type, SDL_Point at) { window_->handle(test::mouse(type, at.x, at.y)); }
    void key(Uint32 type, SDL_Scancode code) { window_->handle(test::key(type, code)); }
    /// A mouse click on the button `name` held for `heldFrames` frames.
    void click(const std::string& name, int heldFrames = 3) {
        const std::optional<SDL_Point> at = buttonCentre(name);
        ASSERT_TRUE(at) << name;
        mouse(SDL_MOUSEBUTTONDOWN, *at);
        frames(heldFrames);
        mouse(SDL_MOUSEBUTTONUP, *at);
    }
    void closeWindow() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        window_->handle(e);
        frames(1);
    }
    /// Ends the run as `vorn17` does: the recording and the trace written.
    int finish(std::string& errors) {
        std::ostringstream out;
        const int code = recording_->finish(0, out);
        errors = out.str();
        return code;
    }

    eng::Runtime& runtime() { return *runtime_; }

private:
    std::unique_ptr<app::WindowRecording> recording_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<app::DesktopApp> window_;
};

}  // namespace test
