#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/log.h"

namespace app {

/// What a key, a gamepad button or a gamepad stick can do in the window. Each action presses the
/// first active on-screen button of its list (see DesktopSettings::buttons); the four stick actions
/// also push the virtual joystick that way.
enum class Action {
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    Handbrake,
    Fire,
    /// The weapon selector: its fire control held while the key is; the next weapon.
    FireWeapon,
    NextWeapon,
    Fly,
    Hover,
    FormRobot,
    FormCar,
    FormBike,
    FormHelicopter,
    FormPlane,
    NextForm,
    Pause,
    /// The panels' buttons: start the mission, the next level; restart; home.
    Confirm,
    Restart,
    Home,
    /// The menu screens' actions, worked only where no joystick is shown (see ActionInput): the way
    /// back (the first shown button of its list), the focus moves, and the focused button pressed.
    Back,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
    FocusNext,
    FocusPrevious,
    PressFocused,
    Screenshot,
    FpsOverlay,
    Fullscreen,
    /// The window's controls-help overlay and its options panel, opened and closed.
    ControlsHelp,
    Options,
};
inline constexpr int kActionCount = static_cast<int>(Action::Options) + 1;

/// The actions of the menu screens, Back to PressFocused.
constexpr bool isMenuAction(Action a) { return a >= Action::Back && a <= Action::PressFocused; }

/// The settings file's name for an action ("stick_up", "fire", "form_plane", ...).
std::string_view actionName(Action action);

/// The window's own settings, from the file `kFileName` (the game's vorn17.ini holds the app's settings;
/// these are the desktop front end's):
///
///     [window]   width, height (pixels), fullscreen, vsync (true | false), frame_cap (frames per
///                second when vsync is off or unavailable; 0 for none), fps_overlay
///     [audio]    master, music, effects (0 to 1)
///     [keys]     action = key names, comma-separated (SDL's names: W, Up, Space, Escape, F12, 1, ...);
///                "Shift+" before a name binds the key held with Shift (Shift+Tab)
///     [gamepad]  action = controller buttons (a, b, x, y, back, start, leftshoulder, rightshoulder, ...)
///     [buttons]  action = on-screen button object names; the first active one is pressed
///
/// A bad line is logged with its line number and skipped; everything not set keeps its default.
struct DesktopSettings {
    static constexpr const char* kFileName = "vorn17-desktop.ini";

    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;
    bool fpsOverlay = false;

    float masterVolume = 1;
    float musicVolume = 0.6f;
    float effectsVolume = 1;

    /// Whether the window opens the machine's gamepads. Not a key of the file: tests that play the
    /// window through made-up events turn it off, so whatever pads and udev a machine has never
    /// reach them (udev's library, loaded by the gamepad layer, also trips the leak checker's scan
    /// of thread-local storage at exit on machines that run udev).
    bool gamepads = true;

    /// Per action: the keys, the gamepad buttons and the on-screen buttons it works through.
    std::map<Action, std::vector<std::string>> keys;
    std::map<Action, std::vector<std::string>> gamepad;
    std::map<Action, std::vector<std::string>> buttons;

    /// The bindings a fresh install plays with.
    static DesktopSettings defaults();
    /// `text` read over the defaults; `sourceName` names it in log lines.
    static DesktopSettings parse(std::string_view text, std::string_view sourceName, eng::Log& log);
    /// The first file found of: the persistent folder's, the packaged folder's. One that is there but
    /// cannot be read (a folder, a pipe, a read error, over the settings file limit) is logged with its
    /// reason and passed over. None: the defaults, with an info line.
    static DesktopSettings load(const std::filesystem::path& persistentDir, const std::filesystem::path& packagedDir,
                                eng::Log& log);
};

}  // namespace app
