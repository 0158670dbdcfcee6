#pragma once

#include <map>
#include <vector>

#include "app/desktop/desktop_settings.h"

namespace app {

/// The settings' key and gamepad names turned into SDL's codes: which actions a physical key (by its
/// place on the keyboard, so WASD stays WASD on any layout) or a controller button works.
class InputBindings {
public:
    /// Names SDL does not know are logged, once each, and left out.
    InputBindings(const DesktopSettings& settings, eng::Log& log);

    /// The actions of a key (an SDL_Scancode) or a controller button (an SDL_GameControllerButton).
    const std::vector<Action>& forKey(int scancode) const;
    const std::vector<Action>& forButton(int button) const;

private:
    std::map<int, std::vector<Action>> keys_;
    std::map<int, std::vector<Action>> buttons_;
};

}  // namespace app
