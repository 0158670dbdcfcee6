#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/desktop/audio_output.h"
#include "app/desktop/button_touch.h"
#include "app/desktop/focus_highlight.h"
#include "app/desktop/fps_overlay.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/letterbox.h"
#include "app/desktop/offscreen_target.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

// Gamepad sticks rest a little off centre; inside this they count as centred.
constexpr float kStickDeadZone = 0.25f;
constexpr float kTriggerPressed = 0.5f;
// Gamepad buttons' control ids, kept apart from the keys' scancodes.
constexpr int kGamepadControl = 1 << 24;

float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(v);
    if (magnitude < kStickDeadZone) return 0;
    return std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), v);
}

WindowOptions windowOptions(const DesktopSettings& s) {
    WindowOptions o;
    o.width = s.width;
    o.height = s.height;
    o.fullscreen = s.fullscreen;
    o.vsync = s.vsync;
    return o;
}

AudioMixer::Volumes volumes(const DesktopSettings& s) { return {s.masterVolume, s.musicVolume, s.effectsVolume}; }

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

DesktopApp::DesktopApp(eng::Runtime& runtime, DesktopSettings settings)
    : runtime_(runtime),
      settings_(std::move(settings)),
      bindings_(settings_, runtime.log()),
      pointer_(runtime),
      actions_(runtime, settings_),
      pacer_(settings_.frameCap, false),
      panels_(runtime, settings_, actions_,
              {[this] { return optionValues(); }, [this](const OptionValues& values) { applyOptions(values); }}),
      showFps_(settings_.fpsOverlay) {
    window_ = std::make_unique<GlWindow>(windowOptions(settings_));
    pacer_ = FramePacer(settings_.frameCap, window_->vsync());
    const std::filesystem::path packaged = runtime_.hasDevice() ? runtime_.device().paths().packaged() : "";
    renderer_ = std::make_unique<FrameRenderer>(runtime_.log(), Font::loadDefault(packaged, runtime_.log()));
    audio_ = std::make_unique<AudioOutput>(runtime_, volumes(settings_));
    if (settings_.gamepads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        runtime_.log().warning(std::string("Desktop: no gamepads (") + SDL_GetError() + ")");
    renderConnection_ = runtime_.render.connect([this] { draw(); });
    if (runtime_.hasDevice()) quitConnection_ = runtime_.device().app().quitting().connect([this] { quit_ = true; });
    runtime_.log().info(
        std::string("Desktop: window open, ") + (window_->vsync() ? "vsync on" : "vsync off") +
        (settings_.frameCap > 0 ? ", at most " + std::to_string(settings_.frameCap) + " frames a second" : ""));
}

DesktopApp::~DesktopApp() {
    renderConnection_.disconnect();  // before the renderer it draws with goes
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (settings_.gamepads && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.reset();
    renderer_.reset();  // GL objects before their context
    window_.reset();
}

int DesktopApp::run(int startScene) {
    runtime_.scenes().loadScene(startScene);
    double seconds = 1.0 / 60;
    while (frame(seconds)) seconds = pacer_.endFrame();
    return 0;
}

bool DesktopApp::frame(double seconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (quit_) return false;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    actions_.update(pointer_.dragsStick());
    if (observer_) {
        observer_->inputApplied();
        observer_->frameBeginning();
        runtime_.step();
        observer_->frameEnded();
    } else {
        runtime_.stepMeasured(seconds);  // draws through the render hook, after the frame's lateUpdate
    }
    audio_->update();
    lastWorkSeconds_ =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    counter_.add(seconds, lastWorkSeconds_);
    window_->swap();
    return !quit_;
}

void DesktopApp::draw() {
    int width = 0, height = 0;
    window_->drawableSize(width, height);
    GlWindow::bindDefaultFramebuffer();
    std::vector<UiQuad> overlay;
    const auto focused = actions_.focusShown();
    if (focused && focused->button) overlay = focusHighlight(focused->rect);
    const UiDrawContext context = renderer_->overlayContext(width, height);
    const auto panels = panels_.draw(context);
    overlay.insert(overlay.end(), panels.begin(), panels.end());
    // On the window's own buttons the highlight goes over them, while no panel of theirs is open.
    if (focused && focused->window && !panels_.open()) {
        const auto highlight = focusHighlight(focused->rect);
        overlay.insert(overlay.end(), highlight.begin(), highlight.end());
    }
    if (showFps_) {
        const auto fps = fpsOverlay(context, counter_.fps(), counter_.workMilliseconds());
        overlay.insert(overlay.end(), fps.begin(), fps.end());
    }
    const auto pressed = pointer_.pressed();
    renderer_->render(runtime_.activeScene(), width, height, &pressed, overlay);
    if (screenshotDue_) {
        screenshotDue_ = false;
        saveScreenshot(width, height);
    }
}

void DesktopApp::saveScreenshot(int width, int height) {
    if (!runtime_.hasDevice()) return;
    const std::filesystem::path file = runtime_.device().paths().persistent() / ("screenshot-" + timestamp() + ".png");
    const std::string why = writePng(file, width, height, readFramebuffer(width, height));
    if (why.empty()) {
        runtime_.log().info("Desktop: screenshot saved as " + file.string());
    } else {
        runtime_.log().error("Desktop: screenshot not saved: " + why);
    }
}

std::optional<eng::Vec2> DesktopApp::toCanvas(float windowX, float windowY) const {
    int width = 0, height = 0;
    window_->size(width, height);
    return Letterbox(static_cast<float>(width), static_cast<float>(height)).toCanvas({windowX, windowY});
}

void DesktopApp::handle(const SDL_Event& event) {
    if (quit_) return;  // the game is over: what comes after the close reaches nothing
    int width = 0, height = 0;
    switch (event.type) {
        case SDL_QUIT:
            if (observer_) observer_->windowClosed();
            close();
            break;
        case SDL_WINDOWEVENT: onWindowEvent(event.window.event); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) {
                const int code = event.key.keysym.scancode;
                const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                onControl(code, bindings_.menuForKey(code, shift), bindings_.forKey(code, shift),
                          event.type == SDL_KEYDOWN);
            }
            break;
        // The mouse is one finger; touches also arrive as mouse events, which are skipped for them. Using
        // the mouse or a finger hides the menu focus, so the highlight never sits apart from the pointer.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID) actions_.pointerUsed();
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointerDown(PointerInput::kMouse,
                            toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) actions_.pointerUsed();
            if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
                pointerMove(PointerInput::kMouse,
                            toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointerUp(PointerInput::kMouse,
                          toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in fractions of the window.
            window_->size(width, height);
            const auto p =
                toCanvas(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
            const std::int64_t id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) actions_.pointerUsed();
            if (event.type == SDL_FINGERUP) {
                pointerUp(id, p);
            } else {
                event.type == SDL_FINGERDOWN ? pointerDown(id, p) : pointerMove(id, p);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.push_back(c);
                runtime_.log().info(std::string("Desktop: gamepad connected: ") + SDL_GameControllerName(c));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != event.cdevice.which) return false;
                SDL_GameControllerClose(c);
                actions_.releaseAll();
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            onControl(kGamepadControl + event.cbutton.button, bindings_.menuForButton(event.cbutton.button),
                      bindings_.forButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(event.caxis.which)) onControllerAxis(c);
            break;
        default: break;
    }
    if (observer_) observer_->inputApplied();
}

void DesktopApp::observe(WindowObserver& observer) {
    observer.windowOpened();
    observer_ = &observer;
    pointer_.setObserver(observer_);
    actions_.setObserver(observer_);
}

void DesktopApp::onWindowEvent(std::uint8_t event) {
    const WindowAttention::Change change = attention_.onWindowEvent(event);
    // Keys let go while the window is away never report their release.
    if (event == SDL_WINDOWEVENT_FOCUS_LOST || change == WindowAttention::Change::Lost) {
        releaseGameInput();
        takenControls_.clear();
        takenPointers_.clear();
    }
    if (change == WindowAttention::Change::None) return;
    audio_->setMusicSilenced(!attention_.attended());
    if (change == WindowAttention::Change::Lost)
        if (eng::Scene* scene = runtime_.activeScene()) pauseLevel(*scene, observer_);
}

void DesktopApp::close() {
    if (runtime_.hasDevice()) {
        runtime_.device().app().quit();  // heard by quitConnection_
    } else {
        quit_ = true;
    }
}

void DesktopApp::pointerDown(std::int64_t id, std::optional<eng::Vec2> point) {
    if (!point) return;
    if (panels_.pointerDown(*point)) {
        takenPointers_.insert(id);
        releaseGameInput();
        return;
    }
    pointer_.down(id, *point);
}

void DesktopApp::pointerMove(std::int64_t id, std::optional<eng::Vec2> point) {
    if (takenPointers_.contains(id)) {
        if (point) panels_.pointerDrag(*point);
        return;
    }
    if (point && !panels_.open()) pointer_.move(id, *point);
}

void DesktopApp::pointerUp(std::int64_t id, std::optional<eng::Vec2> point) {
    if (takenPointers_.erase(id) == 0) pointer_.up(id, point);
}

void DesktopApp::releaseGameInput() {
    pointer_.cancelAll();
    actions_.releaseAll();
}

OptionValues DesktopApp::optionValues() const {
    return {settings_.masterVolume, settings_.musicVolume, settings_.effectsVolume, window_->fullscreen(),
            settings_.frameCap};
}

void DesktopApp::applyOptions(const OptionValues& values) {
    settings_.masterVolume = values.master;
    settings_.musicVolume = values.music;
    settings_.effectsVolume = values.effects;
    settings_.fullscreen = values.fullscreen;
    settings_.frameCap = values.frameCap;
    audio_->setVolumes(volumes(settings_));
    if (window_->fullscreen() != values.fullscreen) window_->setFullscreen(values.fullscreen);
    pacer_.setCap(values.frameCap);
}

void DesktopApp::onControllerAxis(SDL_GameController* c) {
    if (panels_.open()) return;  // the panels go by the d-pad; the stick must not steer the game under them
    // Up on a stick is negative in SDL; up on the joystick is positive.
    actions_.setStick({stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                       -stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))});
    // The triggers are the pedals: right for the throttle, left for the brake.
    auto trigger = [&](SDL_GameControllerAxis axis, bool& was, Action action) {
        const bool now = SDL_GameControllerGetAxis(c, axis) / 32767.0f > kTriggerPressed;
        if (now != was) now ? actions_.press(action) : actions_.release(action);
        was = now;
    };
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rightTrigger_, Action::StickUp);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, leftTrigger_, Action::StickDown);
}

void DesktopApp::onControl(int control, const std::vector<Action>& menu, const std::vector<Action>& level, bool down) {
    for (Action a : level) windowAction(a, down);
    if (down && panels_.controlDown(menu, level)) {
        takenControls_.insert(control);
        releaseGameInput();
        return;
    }
    if (!down && takenControls_.erase(control) > 0) return;
    down ? actions_.controlDown(control, menu, level) : actions_.controlUp(control);
}

void DesktopApp::windowAction(Action action, bool down) {
    switch (action) {
        case Action::Screenshot: screenshotDue_ = screenshotDue_ || down; return;
        case Action::FpsOverlay: showFps_ = down ? !showFps_ : showFps_; return;
        case Action::Fullscreen:
            if (down) window_->setFullscreen(!window_->fullscreen());
            return;
        default: return;
    }
}

}  // namespace app
