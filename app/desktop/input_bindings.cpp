#include "app/desktop/input_bindings.h"

#include <SDL.h>

#include <string_view>

namespace app {

namespace {

const std::vector<Action> kNone;
constexpr std::string_view kShiftPrefix = "Shift+";
// Set in a key's code for its binding with Shift held; far above every scancode.
constexpr int kShifted = 1 << 20;

const std::vector<Action>& lookUp(const std::map<int, std::vector<Action>>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? kNone : it->second;
}

int keyCode(std::string_view name) {
    const std::optional<KeyName> key = parseKeyName(name);
    if (!key) return SDL_SCANCODE_UNKNOWN;
    return key->shifted ? key->scancode | kShifted : key->scancode;
}

int buttonCode(std::string_view name) { return SDL_GameControllerGetButtonFromString(std::string(name).c_str()); }

// Fills the menu and level tables from the settings' names, with `code` the SDL code of a name or `invalid`.
template <class Code>
void bindAll(std::map<int, std::vector<Action>>& level, std::map<int, std::vector<Action>>& menu,
             const std::map<Action, std::vector<std::string>>& names, Code code, int invalid, const char* what,
             eng::Log& log) {
    for (const auto& [action, list] : names)
        for (const std::string& name : list) {
            const int c = code(name);
            if (c == invalid) {
                log.warning("Desktop: no " + std::string(what) + " named \"" + name + "\" (for " +
                            std::string(actionName(action)) + ")");
                continue;
            }
            (isMenuAction(action) ? menu : level)[c].push_back(action);
        }
}

}  // namespace

std::optional<KeyName> parseKeyName(std::string_view settingsName) {
    const bool shifted = settingsName.starts_with(kShiftPrefix);
    if (shifted) settingsName.remove_prefix(kShiftPrefix.size());
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(settingsName).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return KeyName{code, shifted};
}

InputBindings::InputBindings(const DesktopSettings& settings, eng::Log& log) {
    bindAll(keys_, menuKeys_, settings.keys, keyCode, SDL_SCANCODE_UNKNOWN, "key", log);
    bindAll(buttons_, menuButtons_, settings.gamepad, buttonCode, SDL_CONTROLLER_BUTTON_INVALID, "gamepad button", log);
}

const std::vector<Action>& InputBindings::keyIn(const Table& table, int scancode, bool shift) {
    if (shift)
        if (const auto it = table.find(scancode | kShifted); it != table.end()) return it->second;
    return lookUp(table, scancode);
}

const std::vector<Action>& InputBindings::forKey(int scancode, bool shift) const {
    return keyIn(keys_, scancode, shift);
}

const std::vector<Action>& InputBindings::forButton(int button) const { return lookUp(buttons_, button); }

const std::vector<Action>& InputBindings::menuForKey(int scancode, bool shift) const {
    return keyIn(menuKeys_, scancode, shift);
}

const std::vector<Action>& InputBindings::menuForButton(int button) const { return lookUp(menuButtons_, button); }

}  // namespace app
