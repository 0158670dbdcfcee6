#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/desktop/desktop_settings.h"

namespace app {

/// `text`, a settings file, with the keys the options panel owns ([window] fullscreen and frame_cap,
/// [audio] master, music and effects) set from `settings`. Every other line, comments and the player's
/// own [keys], [gamepad] and [buttons] included, stays as it was: a key the text has is rewritten where
/// it stands, one it lacks goes at the end of its section (or of a new one at the end of the text).
std::string withPanelSettings(std::string_view text, const DesktopSettings& settings);

/// Writes the panel's keys into the settings file of the persistent folder, through a temporary file
/// and a rename. With no file there yet it starts from the packaged one, so the packaged bindings the
/// game played with still hold once the persistent file takes its place. Returns why it could not
/// (a file there that cannot be read is left alone), or nothing once written.
std::optional<std::string> savePanelSettings(const std::filesystem::path& persistentDir,
                                             const std::filesystem::path& packagedDir, const DesktopSettings& settings);

}  // namespace app
