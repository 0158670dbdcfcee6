#include "app/desktop/input_bindings.h"

#include <SDL.h>

namespace app {

namespace {

const std::vector<Action> kNone;

const std::vector<Action>& lookUp(const std::map<int, std::vector<Action>>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? kNone : it->second;
}

}  // namespace

// Fills `table` from the settings' names, with `code` the SDL code of a name or `invalid`.
template <class Code>
void bindAll(std::map<int, std::vector<Action>>& table, const std::map<Action, std::vector<std::string>>& names,
             Code code, int invalid, const char* what, eng::Log& log) {
    for (const auto& [action, list] : names)
        for (const std::string& name : list) {
            const int c = code(name.c_str());
            if (c == invalid) {
                log.warning("Desktop: no " + std::string(what) + " named \"" + name + "\" (for " +
                            std::string(actionName(action)) + ")");
                continue;
            }
            table[c].push_back(action);
        }
}

InputBindings::InputBindings(const DesktopSettings& settings, eng::Log& log) {
    bindAll(
        keys_, settings.keys, [](const char* n) { return static_cast<int>(SDL_GetScancodeFromName(n)); },
        SDL_SCANCODE_UNKNOWN, "key", log);
    bindAll(
        buttons_, settings.gamepad,
        [](const char* n) { return static_cast<int>(SDL_GameControllerGetButtonFromString(n)); },
        SDL_CONTROLLER_BUTTON_INVALID, "gamepad button", log);
}

const std::vector<Action>& InputBindings::forKey(int scancode) const { return lookUp(keys_, scancode); }

const std::vector<Action>& InputBindings::forButton(int button) const { return lookUp(buttons_, button); }

}  // namespace app
