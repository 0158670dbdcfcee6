#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/reachability.h"
#include "engine/device/settings_file.h"

namespace eng {

/// The device's own keys of the settings file vorn17.ini (settings_file.h), for itself and the
/// platform stand-ins it reports to:
///
///     [network]    probe_url, reachability (auto | offline | carrier | lan)
///     [android]    installed_packages    (comma-separated package names)
///     [messaging]  available             (true | false)
struct DeviceSettings {
    std::string probeUrl;
    std::optional<NetworkReachability> reachability;  // nothing: read from the machine
    std::vector<std::string> installedPackages;
    bool messagingAvailable = true;

    /// The file the settings came from; empty when none was found and the defaults above hold.
    std::filesystem::path source;

    /// Reads these keys into this object while it lives.
    settings_file::Reader reader();
};

}  // namespace eng
