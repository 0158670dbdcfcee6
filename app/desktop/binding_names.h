#pragma once

#include <string>
#include <string_view>

#include "app/desktop/desktop_settings.h"

namespace app {

/// A key as the settings file names it ("Left Shift", "return", "Shift+Tab") the way a player reads it
/// ("Left Shift", "Enter", "Shift+Tab"); empty for a name no key has, which binds nothing.
std::string readableKey(std::string_view settingsName);
/// A gamepad button as the settings file names it ("a", "rightshoulder", "dpup") the way a player
/// reads it ("A", "right shoulder", "d-pad up"); empty for a name no button has.
std::string readableButton(std::string_view settingsName);

/// Every key (or gamepad button) bound to `action` in `settings`, readable and comma-separated; empty
/// when it has none that binds.
std::string keysFor(const DesktopSettings& settings, Action action);
std::string buttonsFor(const DesktopSettings& settings, Action action);

}  // namespace app
