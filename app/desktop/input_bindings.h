#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/desktop/desktop_settings.h"

namespace app {

/// A key as the settings file names it: the key by its SDL name ("W", "left shift", "Tab") and whether
/// it is bound held with Shift ("Shift+Tab").
struct KeyName {
    int scancode = 0;
    bool shifted = false;
};
/// Nothing for a name no key has.
std::optional<KeyName> parseKeyName(std::string_view settingsName);

/// The settings' key and gamepad names turned into SDL's codes: which actions a physical key (by its
/// place on the keyboard, so WASD stays WASD on any layout) or a controller button works. A key's
/// actions come in two sets: the menu actions (see isMenuAction) and the rest, which work in a level.
class InputBindings {
public:
    /// Names SDL does not know are logged, once each, and left out.
    InputBindings(const DesktopSettings& settings, eng::Log& log);

    /// The level actions of a key (an SDL_Scancode) or a controller button (an SDL_GameControllerButton).
    /// With `shift` held, a key's "Shift+" binding, where it has one, stands in for its plain one.
    const std::vector<Action>& forKey(int scancode, bool shift = false) const;
    const std::vector<Action>& forButton(int button) const;
    /// The same for the menu actions.
    const std::vector<Action>& menuForKey(int scancode, bool shift = false) const;
    const std::vector<Action>& menuForButton(int button) const;

private:
    using Table = std::map<int, std::vector<Action>>;
    static const std::vector<Action>& keyIn(const Table& table, int scancode, bool shift);

    Table keys_, menuKeys_;
    Table buttons_, menuButtons_;
};

}  // namespace app
