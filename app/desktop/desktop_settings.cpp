/*
 * Turns settings text into a `DesktopSettings`, starting from built-in defaults and overriding
 * them line by line. `load` picks one file and hands its text to `parse`, which sends binding
 * lines to one of three action tables and the rest to `applyValue`. A refused line costs a warning
 * and leaves the earlier value in place, so the result is usable whatever the text holds. Action
 * names are tied to the `Action` enum by position alone.
 */
#include "app/desktop/desktop_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/device/ini_text.h"
#include "engine/device/log.h"
#include "engine/device/settings_file.h"

namespace app {

namespace {

// Indexed by the value of `Action`, so the order here must follow the enum exactly: "handbrake" is
// at index 4, as `Action::Handbrake` is 4. A new action needs its name at the same position; one
// name too few would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kActionCount> kActionNames{
    "stick_up",    "stick_down",  "stick_left", "stick_right",   "handbrake",  "fire",           "fire_weapon",
    "next_weapon", "fly",         "hover",      "form_robot",    "form_car",   "form_bike",      "form_helicopter",
    "form_plane",  "next_form",   "pause",      "confirm",       "restart",    "home",           "back",
    "focus_up",    "focus_down",  "focus_left", "focus_right",   "focus_next", "focus_previous", "press_focused",
    "screenshot",  "fps_overlay", "fullscreen", "controls_help", "options"};

using eng::ini::parseBool;
using eng::ini::parseList;

template <class T>
std::optional<T> parseNumber(std::string_view v) {
    T value{};
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must use up the whole text: "60" passes, while "60fps" stops at the "f" and is
    // refused. Empty text and numbers too large for `T` come back with an error code.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return value;
}

std::optional<Action> parseAction(std::string_view name) {
    const auto it = std::find(kActionNames.begin(), kActionNames.end(), name);
    if (it == kActionNames.end()) return std::nullopt;
    // The position found is the enum value, the reverse of the lookup in `actionName`.
    return static_cast<Action>(it - kActionNames.begin());
}

// Applies one "key = value" of [window] or [audio]; returns what the value should be when refused.
std::optional<std::string> applyValue(DesktopSettings& s, const std::string& name, std::string_view value) {
    auto setInt = [&](int& field, int lo, int hi) -> std::optional<std::string> {
        const auto v = parseNumber<int>(value);
        // Both limits are allowed, so a height of 180 is stored and 179 is refused. The field is
        // written only after the check, so a refused value leaves it untouched.
        if (!v || *v < lo || *v > hi) return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        field = *v;
        return std::nullopt;
    };
    auto setBool = [&](bool& field) -> std::optional<std::string> {
        const auto v = parseBool(value);
        if (!v) return "true or false";
        field = *v;
        return std::nullopt;
    };
    auto setVolume = [&](float& field) -> std::optional<std::string> {
        const auto v = parseNumber<float>(value);
        // Written as a negated "inside the range" test so that NaN, which `std::from_chars` can
        // read from "nan", is refused too: each comparison with NaN is false.
        if (!v || !(*v >= 0 && *v <= 1)) return "a number from 0 to 1";
        field = *v;
        return std::nullopt;
    };
    if (name == "window.width") return setInt(s.width, 320, 16384);
    if (name == "window.height") return setInt(s.height, 180, 16384);
    if (name == "window.fullscreen") return setBool(s.fullscreen);
    if (name == "window.vsync") return setBool(s.vsync);
    // Zero is in range here because it stands for no cap.
    if (name == "window.frame_cap") return setInt(s.frameCap, 0, 1000);
    if (name == "window.fps_overlay") return setBool(s.fpsOverlay);
    if (name == "audio.master") return setVolume(s.masterVolume);
    if (name == "audio.music") return setVolume(s.musicVolume);
    if (name == "audio.effects") return setVolume(s.effectsVolume);
    return "";  // not a setting at all
}

}  // namespace

// There is no range check, so `action` must be one of the enumerators.
std::string_view actionName(Action action) { return kActionNames[static_cast<std::size_t>(action)]; }

DesktopSettings DesktopSettings::defaults() {
    DesktopSettings s;
    using A = Action;
    // Some keys serve two actions: Escape is both Pause and Back, Tab both NextForm and FocusNext,
    // Return both Confirm and PressFocused, and W, A, S, D and the arrows both steer and move the
    // focus. This works because the actions from Back to PressFocused apply only where no joystick
    // is shown, so keep a new double binding split across that line.
    s.keys = {{A::StickUp, {"W", "Up"}},
              {A::StickDown, {"S", "Down"}},
              {A::StickLeft, {"A", "Left"}},
              {A::StickRight, {"D", "Right"}},
              {A::Handbrake, {"Left Shift"}},
              {A::Fire, {"Space"}},
              {A::FireWeapon, {"E"}},
              {A::NextWeapon, {"Q"}},
              {A::Fly, {"F"}},
              {A::Hover, {"H"}},
              {A::FormRobot, {"1"}},
              {A::FormCar, {"2"}},
              {A::FormBike, {"3"}},
              {A::FormHelicopter, {"4"}},
              {A::FormPlane, {"5"}},
              {A::NextForm, {"Tab"}},
              {A::Pause, {"Escape"}},
              {A::Confirm, {"Return"}},
              {A::Restart, {"R"}},
              {A::Home, {"Backspace"}},
              {A::Back, {"Escape"}},
              {A::FocusUp, {"Up", "W"}},
              {A::FocusDown, {"Down", "S"}},
              {A::FocusLeft, {"Left", "A"}},
              {A::FocusRight, {"Right", "D"}},
              {A::FocusNext, {"Tab"}},
              {A::FocusPrevious, {"Shift+Tab"}},
              {A::PressFocused, {"Return"}},
              {A::Screenshot, {"F12"}},
              {A::FpsOverlay, {"F3"}},
              {A::Fullscreen, {"F11"}},
              {A::ControlsHelp, {"F1"}},
              {A::Options, {"F2"}}};
    // The same split lets "b" be Fly and Back, "a" Fire and PressFocused, and the shoulder buttons
    // and pad directions serve both play and menus. Actions without an entry, such as the four
    // stick directions, have no default gamepad button.
    s.gamepad = {{A::Fire, {"a"}},
                 {A::FireWeapon, {"dpup"}},
                 {A::NextWeapon, {"dpright"}},
                 {A::Fly, {"b"}},
                 {A::Hover, {"leftshoulder"}},
                 {A::FormRobot, {"x"}},
                 {A::NextForm, {"y"}},
                 {A::Pause, {"start"}},
                 {A::Handbrake, {"rightshoulder"}},
                 {A::FpsOverlay, {"back"}},
                 {A::Back, {"b"}},
                 {A::FocusUp, {"dpup"}},
                 {A::FocusDown, {"dpdown"}},
                 {A::FocusLeft, {"dpleft"}},
                 {A::FocusRight, {"dpright"}},
                 {A::FocusNext, {"rightshoulder"}},
                 {A::FocusPrevious, {"leftshoulder"}},
                 {A::PressFocused, {"a"}},
                 {A::ControlsHelp, {"rightstick"}},
                 {A::Options, {"leftstick"}}};
    // The order within a list matters, since the first active button is the one pressed: FormCar
    // tries the car's button before the truck's.
    s.buttons = {{A::StickUp, {"press(throttle)"}},
                 {A::StickDown, {"press(brake)"}},
                 {A::StickLeft, {"press(left)"}},
                 {A::StickRight, {"press(right)"}},
                 {A::Handbrake, {"press(handbrake)"}},
                 {A::Fire, {"onfire"}},
                 {A::FireWeapon, {"onfireweapon"}},
                 {A::NextWeapon, {"changeweaponsystem"}},
                 {A::Fly, {"onflymode(true)", "onflymode(false)"}},
                 {A::Hover, {"off_playertranslate"}},
                 {A::FormRobot, {"start_transformationto_Obj(robot)"}},
                 {A::FormCar, {"start_transformationto_Obj(car)", "start_transformationto_Obj(truck)"}},
                 {A::FormBike, {"start_transformationto_Obj(bike)"}},
                 {A::FormHelicopter, {"start_transformationto_Obj(helicopter)"}},
                 {A::FormPlane, {"start_transformationto_Obj(plane)"}},
                 {A::Pause, {"Pasue", "Btn_Resume"}},
                 {A::Confirm, {"StartMission", "Btn_Next", "PlayGame", "GameResume"}},
                 {A::Restart, {"Btn_Restart"}},
                 {A::Home, {"Btn_Main"}},
                 {A::Back, {"OnBtnBack", "ButtonNo", "OnCancel", "ClosePrivacy", "CloseAd"}}};
    return s;
}

DesktopSettings DesktopSettings::parse(std::string_view text, std::string_view sourceName, eng::Log& log) {
    // Starting from the defaults is what lets a file name just the settings it changes.
    DesktopSettings settings = defaults();
    eng::ini::read(text, sourceName, log, [&](const eng::ini::Entry& entry) {
        const std::string& section = entry.section;
        if (section == "keys" || section == "gamepad" || section == "buttons") {
            const auto action = parseAction(entry.key);
            if (!action) {
                log.warning(entry.at + "unknown action " + eng::printable(entry.key) + "; line skipped");
                return;
            }
            auto& table = section == "keys"      ? settings.keys
                          : section == "gamepad" ? settings.gamepad
                                                 : settings.buttons;
            // The new list replaces the default one instead of adding to it: "fire = F" in [keys]
            // leaves Space without that action. When an action appears twice in a section, the
            // later line wins.
            table[*action] = parseList(entry.value);
            return;
        }
        // Section and key are joined so that one comparison checks both: "width" under [audio]
        // becomes "audio.width" and is reported as unknown.
        const std::string name = section + "." + entry.key;
        // A returned string means the line was refused. A width of 100 gives "window.width must be
        // a whole number from 320 to 16384; line skipped".
        if (const auto expected = applyValue(settings, name, entry.value)) {
            log.warning(
                entry.at +
                (expected->empty() ? "unknown setting " + eng::printable(name) : name + " must be " + *expected) +
                "; line skipped");
        }
    });
    return settings;
}

DesktopSettings DesktopSettings::load(const std::filesystem::path& persistentDir,
                                      const std::filesystem::path& packagedDir, eng::Log& log) {
    // The order is the priority, and files are not merged: once the persistent file is read, the
    // packaged one is not looked at, and whatever the first leaves out takes the built-in default.
    // `savePanelSettings` copies the packaged text into a new persistent file for this reason.
    for (const std::filesystem::path& file : {persistentDir / kFileName, packagedDir / kFileName}) {
        std::string error;
        // Read as the game's own settings file is: the same kind of page of short lines.
        bool missing = false;
        if (const auto text = eng::settings_file::readText(file, error, missing))
            return parse(*text, file.string(), log);
        // One that is there but cannot be read is passed over like a missing one, and said.
        if (!missing)
            log.warning("Desktop: cannot read " + eng::printable(file.string()) + " (" + error +
                        "); it is passed over");
    }
    log.info(std::string("Desktop: no ") + kFileName + " found; the default window, sound and key settings hold");
    return defaults();
}

}  // namespace app
