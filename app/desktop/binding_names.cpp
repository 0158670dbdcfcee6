/*
 * Turns the key and gamepad button names of the settings into text for a player. Each name is
 * first resolved by parseKeyName or SDL, then written in SDL's own spelling, and last replaced by
 * a friendlier word if a table here has one. keysFor and buttonsFor run an action's whole list
 * through this and join the results.
 */
#include "app/desktop/binding_names.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "app/desktop/input_bindings.h"

namespace app {

namespace {

// SDL's own key names read well except these.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kKeyWords{
    {{"Return", "Enter"}, {"Escape", "Esc"}}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kButtonWords{{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "left stick press"},
    {"rightstick", "right stick press"},
    {"leftshoulder", "left shoulder"},
    {"rightshoulder", "right shoulder"},
    {"dpup", "d-pad up"},
    {"dpdown", "d-pad down"},
    {"dpleft", "d-pad left"},
    {"dpright", "d-pad right"},
    {"misc1", "share"},
    {"paddle1", "paddle 1"},
    {"paddle2", "paddle 2"},
    {"paddle3", "paddle 3"},
    {"paddle4", "paddle 4"},
    {"touchpad", "touchpad"},
}};

// A name without an entry comes back unchanged. The result then views the caller's text, so that
// text must outlive it.
template <std::size_t N>
std::string_view lookUp(const std::array<std::pair<std::string_view, std::string_view>, N>& words,
                        std::string_view name) {
    for (const auto& [from, to] : words)
        if (from == name) return to;
    return name;
}

// Duplicates are judged on the readable text, not the settings name: "w" and "W" both read as "W"
// and appear once. Names that bind nothing give empty text and are skipped, so no stray comma
// appears. The order of the settings is kept.
template <class Readable>
std::string joined(const std::map<Action, std::vector<std::string>>& table, Action action, Readable readable) {
    std::vector<std::string> seen;
    std::string out;
    const auto list = table.find(action);
    if (list == table.end()) return out;
    for (const std::string& name : list->second) {
        std::string text = readable(name);
        if (text.empty() || std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
        out += (out.empty() ? "" : ", ") + text;
        seen.push_back(std::move(text));
    }
    return out;
}

}  // namespace

std::string readableKey(std::string_view settingsName) {
    const std::optional<KeyName> key = parseKeyName(settingsName);
    if (!key) return {};
    // The canonical name, so "w" and "left shift" in a file read as "W" and "Left Shift".
    const std::string_view name = lookUp(kKeyWords, SDL_GetScancodeName(static_cast<SDL_Scancode>(key->scancode)));
    // The word table sees only the bare key name, so a shifted Return still becomes "Shift+Enter".
    return (key->shifted ? "Shift+" : "") + std::string(name);
}

std::string readableButton(std::string_view settingsName) {
    // SDL needs a null-terminated string, which a string_view does not promise, hence the copy.
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(settingsName).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return {};
    return std::string(lookUp(kButtonWords, SDL_GameControllerGetStringForButton(button)));
}

std::string keysFor(const DesktopSettings& settings, Action action) {
    return joined(settings.keys, action, [](const std::string& name) { return readableKey(name); });
}

std::string buttonsFor(const DesktopSettings& settings, Action action) {
    return joined(settings.gamepad, action, [](const std::string& name) { return readableButton(name); });
}

}  // namespace app
