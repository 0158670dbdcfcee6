#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/reachability.h"
#include "engine/device/secret.h"

namespace eng {

class Log;

/// The app-level settings supplied with the game, read from an INI file (vorn17.ini):
///
///     [app]        product_name, package_name
///     [feedback]   email                 (the feedback mail's recipient)
///     [cipher]     pass_phrase           (16 letters and digits; never logged)
///     [promo]      account_url, global_url
///     [network]    probe_url, reachability (auto | offline | carrier | lan)
///     [android]    installed_packages    (comma-separated package names)
///     [messaging]  available             (true | false)
///
/// Lines starting with "#" or ";" are comments. A bad line is logged with its line number (never its
/// value) and skipped; the rest of the file still counts.
struct AppSettings {
    static constexpr const char* kFileName = "vorn17.ini";

    std::string productName;
    std::string packageName;
    std::string feedbackEmail;
    Secret cipherPassPhrase;
    std::string promoAccountUrl;
    std::string promoGlobalUrl;
    std::string probeUrl;
    std::optional<NetworkReachability> reachability;  // nothing: read from the machine
    std::vector<std::string> installedPackages;
    bool messagingAvailable = true;

    /// The file the settings came from; empty when none was found and the defaults above hold.
    std::filesystem::path source;

    /// Reads settings text; `sourceName` names it in log lines.
    static AppSettings parse(std::string_view text, std::string_view sourceName, Log& log);

    /// Reads the first file found of: `configFile` (when given), the persistent folder's vorn17.ini,
    /// the packaged folder's vorn17.ini. None found: the defaults, with a warning line.
    static AppSettings load(const std::filesystem::path& configFile, const std::filesystem::path& persistentDir,
                            const std::filesystem::path& packagedDir, Log& log);
};

}  // namespace eng
