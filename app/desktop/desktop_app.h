#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/action_input.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/input_bindings.h"
#include "app/desktop/pointer_input.h"
#include "app/desktop/window_lifecycle.h"
#include "app/desktop/window_panels.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {
class Runtime;
}

namespace app {

class AudioOutput;
class FrameRenderer;
class GlWindow;
class WindowObserver;

/// The game in a window: the runtime's frames paced to the display, each one drawn, the pointer, keys
/// and gamepads turned into the touches and controls of the phone game, and its sounds played.
///
/// A level pauses through its pause button when the player switches away from the window or minimises
/// it, and the music is silent until they come back; closing the window quits as the game's own Exit
/// does.
///
/// Window keys of its own: F11 full screen, F12 a screenshot into the persistent folder, F3 the frame
/// rate overlay, F1 the controls help, F2 the options where their button shows (all rebindable in the
/// settings file). While the help or the options are open they take every key, button and pointer.
class DesktopApp {
public:
    /// Opens the window; throws std::runtime_error when no window or renderer can be had.
    DesktopApp(eng::Runtime& runtime, DesktopSettings settings);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Loads build index or scene `start` and plays until the window is closed or the game quits.
    /// Returns the process's exit code.
    int run(int startScene);

    /// One round of the loop: the events, the game's frame of `seconds`, the drawing and the swap.
    /// Returns false once the game should end. The loop calls it; tests drive it frame by frame.
    bool frame(double seconds);
    /// Hands an SDL event to the window as if it had just arrived.
    void handle(const SDL_Event& event);
    /// The window's own panels, as they stand.
    const WindowPanels& panels() const { return panels_; }

    /// Tells `observer` that the window is open, then what the input does and when each frame runs. The game then
    /// advances by the runtime's fixed step (still paced to the display), so its frames can be played
    /// again exactly.
    void observe(WindowObserver& observer);

private:
    void draw();
    void onWindowEvent(std::uint8_t event);
    /// The window manager's close: the game's own quit, so whoever hears the game quit hears this too.
    void close();
    /// A key (its scancode) or a gamepad button (kGamepadControl + its code) bound to `menu` and `level`
    /// actions went down or up.
    void onControl(int control, const std::vector<Action>& menu, const std::vector<Action>& level, bool down);
    /// The window's own actions (screenshot, overlay, full screen) act on the press; others are ignored.
    void windowAction(Action action, bool down);
    void onControllerAxis(_SDL_GameController* controller);
    std::optional<eng::Vec2> toCanvas(float windowX, float windowY) const;
    void saveScreenshot(int width, int height);
    /// A pointer went down, moved or went up at a window point: the window's panels first, else the game.
    void pointerDown(std::int64_t id, std::optional<eng::Vec2> point);
    void pointerMove(std::int64_t id, std::optional<eng::Vec2> point);
    void pointerUp(std::int64_t id, std::optional<eng::Vec2> point);
    /// The game lets go of every key, button and pointer (the window lost focus, a panel opened).
    void releaseGameInput();
    OptionValues optionValues() const;
    void applyOptions(const OptionValues& values);

    eng::Runtime& runtime_;
    DesktopSettings settings_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<AudioOutput> audio_;
    InputBindings bindings_;
    PointerInput pointer_;
    ActionInput actions_;
    FramePacer pacer_;
    FrameCounter counter_;
    WindowAttention attention_;
    WindowPanels panels_;
    // Keys, buttons and pointers whose press the panels took: their release is theirs too.
    std::set<std::int64_t> takenControls_, takenPointers_;
    std::vector<_SDL_GameController*> controllers_;
    bool quit_ = false;
    bool showFps_ = false;
    bool screenshotDue_ = false;
    bool rightTrigger_ = false, leftTrigger_ = false;
    eng::Connection renderConnection_;
    eng::Connection quitConnection_;
    double lastWorkSeconds_ = 0;
    WindowObserver* observer_ = nullptr;
};

}  // namespace app
