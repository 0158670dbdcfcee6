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

InputBindings::InputBindings(const DesktopSettings& settings, eng::Log& log) {
    for (const auto& [action, names] : settings.keys)
        for (const std::string& name : names) {
            const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
            if (code == SDL_SCANCODE_UNKNOWN) {
                log.warning("Desktop: no key named \"" + name + "\" (for " + std::string(actionName(action)) + ")");
                continue;
            }
            keys_[code].push_back(action);
        }
    for (const auto& [action, names] : settings.gamepad)
        for (const std::string& name : names) {
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID) {
                log.warning("Desktop: no gamepad button named \"" + name + "\" (for " + std::string(actionName(action)) + ")");
                continue;
            }
            buttons_[button].push_back(action);
        }
}

const std::vector<Action>& InputBindings::forKey(int scancode) const { return lookUp(keys_, scancode); }

const std::vector<Action>& InputBindings::forButton(int button) const { return lookUp(buttons_, button); }

}  // namespace app
