#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
}

namespace plat {

/// The formats a placement can serve.
enum class AdKind { Banner, Interstitial, Native, Icon, Rewarded };

/// "banner", "interstitial", "native", "icon" or "rewarded": the names the placements file uses.
std::string_view adKindName(AdKind kind);
std::optional<AdKind> adKindFromName(std::string_view name);

/// One configured placement: an index the game asks for, in one format, with the label its house ad
/// shows. One index may be configured for several formats (a screen's banner and its interstitial).
struct AdPlacement {
    int index = 0;
    AdKind kind = AdKind::Banner;
    std::string label;
};

/// The ad-mediation service's settings, read from the packaged file ads/placements.json:
///
///     {
///       "hide_all_ads": false,
///       "more_apps_link": "market://search?q=pub:...",
///       "rate_us_link": "market://details?id={package}",
///       "placements": [ {"index": 0, "kind": "banner", "label": "Splash"}, ... ]
///     }
///
/// "{package}" in a link becomes the app's package name. A bad entry (or a second one for the same index
/// and kind) is logged and skipped; a file that cannot be read (missing, a folder, a pipe, a read error,
/// over `kMaxFileBytes`) is logged with the reason and leaves no placements, so every ad request is a
/// logged no-fill and the game goes on.
struct AdConfig {
    static constexpr const char* kFileName = "ads/placements.json";
    /// A real placements file lists a few dozen entries in a few kilobytes; a larger file than this is
    /// refused unread, so a stray huge one cannot hold up the start.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    std::vector<AdPlacement> placements;
    bool hideAllAds = false;
    std::string moreAppsLink;
    std::string rateUsLink;

    /// The placement serving `kind` at `index`, or null.
    const AdPlacement* find(int index, AdKind kind) const;

    /// Reads settings text; `sourceName` names it in log lines.
    static AdConfig parse(std::string_view text, std::string_view sourceName, std::string_view packageName,
                          eng::Log& log);
    static AdConfig load(const std::filesystem::path& file, std::string_view packageName, eng::Log& log);
};

}  // namespace plat
