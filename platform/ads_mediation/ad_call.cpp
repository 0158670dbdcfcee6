#include "platform/ads_mediation/ad_call.h"

#include <array>

namespace plat {

std::string_view adCallName(AdCall call) {
    static constexpr std::array<std::string_view, 14> kNames{
        "initialize",
        "hideBanner",
        "showBanner",
        "showInterstitial",
        "showNativeAd",
        "hideNativeAd",
        "showIconAd",
        "removeIconAd",
        "showRewardedVideo",
        "loadRewardedVideo",
        "isRewardedVideoAvailable",
        "isHideAds",
        "moreAppsLink",
        "rateUsLink",
    };
    static_assert(kNames.size() == static_cast<std::size_t>(AdCall::RateUsLink) + 1, "one name per call");
    return kNames[static_cast<std::size_t>(call)];
}

}  // namespace plat
