#include "platform/ads_mediation/ad_config.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/whole_file.h"
#include "engine/device/log.h"

namespace plat {
namespace {

constexpr std::array<std::pair<AdKind, std::string_view>, 5> kKindNames{{
    {AdKind::Banner, "banner"},
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Native, "native"},
    {AdKind::Icon, "icon"},
    {AdKind::Rewarded, "rewarded"},
}};

std::string withPackage(std::string link, std::string_view packageName) {
    static constexpr std::string_view kToken = "{package}";
    for (auto at = link.find(kToken); at != std::string::npos; at = link.find(kToken, at + packageName.size()))
        link.replace(at, kToken.size(), packageName);
    return link;
}

// One entry of "placements"; on failure, nothing and `error` says why.
std::optional<AdPlacement> readPlacement(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    const auto index = entry.find("index");
    const auto kind = entry.find("kind");
    const auto label = entry.find("label");
    if (index == entry.end() || !index->is_number_integer()) {
        error = "\"index\" is not a whole number";
        return std::nullopt;
    }
    const auto value = index->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        error = "\"index\" is out of range";
        return std::nullopt;
    }
    std::optional<AdKind> parsedKind;
    if (kind != entry.end() && kind->is_string()) parsedKind = adKindFromName(kind->get<std::string>());
    if (!parsedKind) {
        error = "\"kind\" is not one of banner, interstitial, native, icon, rewarded";
        return std::nullopt;
    }
    if (label != entry.end() && !label->is_string()) {
        error = "\"label\" is not text";
        return std::nullopt;
    }
    return AdPlacement{static_cast<int>(value), *parsedKind, label != entry.end() ? label->get<std::string>() : ""};
}

// A placement's index and kind as one key, for the duplicate check.
std::uint64_t placementKey(const AdPlacement& placement) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(placement.index)) << 8 |
           static_cast<std::uint64_t>(placement.kind);
}

}  // namespace

std::string_view adKindName(AdKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return "?";
}

std::optional<AdKind> adKindFromName(std::string_view name) {
    for (const auto& [kind, n] : kKindNames)
        if (n == name) return kind;
    return std::nullopt;
}

const AdPlacement* AdConfig::find(int index, AdKind kind) const {
    auto it = std::find_if(placements.begin(), placements.end(),
                           [&](const AdPlacement& p) { return p.index == index && p.kind == kind; });
    return it == placements.end() ? nullptr : &*it;
}

AdConfig AdConfig::parse(std::string_view text, std::string_view sourceName, std::string_view packageName,
                         eng::Log& log) {
    const std::string source(sourceName);
    AdConfig config;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log.error("Ads mediation: " + source + " is not a JSON object; no ads will be shown");
        return config;
    }
    if (auto it = root.find("hide_all_ads"); it != root.end()) {
        if (it->is_boolean())
            config.hideAllAds = it->get<bool>();
        else
            log.error("Ads mediation: " + source + ": \"hide_all_ads\" is not true or false; ads stay on");
    }
    const auto link = [&](const char* key) {
        auto it = root.find(key);
        if (it == root.end()) return std::string();
        if (it->is_string()) return withPackage(it->get<std::string>(), packageName);
        log.error("Ads mediation: " + source + ": \"" + key + "\" is not text");
        return std::string();
    };
    config.moreAppsLink = link("more_apps_link");
    config.rateUsLink = link("rate_us_link");

    const auto placements = root.find("placements");
    if (placements == root.end() || !placements->is_array()) {
        log.error("Ads mediation: " + source + " has no \"placements\" list; no ads will be shown");
        return config;
    }
    // Looked up once an entry, so a long list costs no more than its length.
    std::unordered_set<std::uint64_t> configured;
    configured.reserve(placements->size());
    for (std::size_t i = 0; i < placements->size(); ++i) {
        std::string error;
        std::optional<AdPlacement> placement = readPlacement((*placements)[i], error);
        const std::string where = "Ads mediation: " + source + ": placement entry " + std::to_string(i + 1);
        if (!placement) {
            log.error(where + " skipped: " + error);
        } else if (!configured.insert(placementKey(*placement)).second) {
            log.error(where + " skipped: " + std::string(adKindName(placement->kind)) + " placement " +
                      std::to_string(placement->index) + " is configured already");
        } else {
            config.placements.push_back(std::move(*placement));
        }
    }
    return config;
}

AdConfig AdConfig::load(const std::filesystem::path& file, std::string_view packageName, eng::Log& log) {
    std::string error;
    const std::optional<std::string> text = eng::readWholeFile(file, error, {.maxBytes = kMaxFileBytes});
    if (!text) {
        log.error("Ads mediation: cannot read " + eng::printable(file.string()) + " (" + error +
                  "); no ads will be shown");
        return {};
    }
    return parse(*text, file.filename().string(), packageName, log);
}

}  // namespace plat
