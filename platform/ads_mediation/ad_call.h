#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// The operations of the ad-mediation service, one per method.
enum class AdCall {
    Initialize,
    HideBanner,
    ShowBanner,
    ShowInterstitial,
    ShowNativeAd,
    HideNativeAd,
    ShowIconAd,
    RemoveIconAd,
    ShowRewardedVideo,
    LoadRewardedVideo,
    IsRewardedVideoAvailable,
    IsHideAds,
    MoreAppsLink,
    RateUsLink,
};

/// The method's name ("showBanner", "isHideAds", ...): what tests and the trace's `ad` record show.
std::string_view adCallName(AdCall call);

/// One call made on the service, with its arguments.
struct AdCallRecord {
    AdCall call = AdCall::Initialize;
    /// The placement index, for the calls that take one.
    std::optional<int> index = std::nullopt;
    /// The name of the scene object the ad is placed on (native and icon ads); empty otherwise.
    std::string object = {};
    /// The consent handed to `initialize`.
    std::optional<bool> consent = std::nullopt;

    bool operator==(const AdCallRecord&) const = default;
};

}  // namespace plat
