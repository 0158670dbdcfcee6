#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_mediation/ads_mediation.h"

namespace test {

/// Times the mediation service was asked for the banner of placement `index`.
inline int bannerRequests(const plat::AdsMediation& ads, int index) {
    return static_cast<int>(std::count_if(ads.calls().begin(), ads.calls().end(), [&](const plat::AdCallRecord& c) {
        return c.call == plat::AdCall::ShowBanner && c.index == index;
    }));
}

/// How many of `urls` (the requests a test saw complete) end in `ending`, a file name.
inline int requestsEndingIn(const std::vector<std::string>& urls, std::string_view ending) {
    return static_cast<int>(
        std::count_if(urls.begin(), urls.end(), [&](const std::string& url) { return url.ends_with(ending); }));
}

}  // namespace test
