#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "platform/ads_mediation/ad_call.h"
#include "platform/ads_mediation/ad_config.h"
#include "platform/ads_mediation/house_ads.h"

namespace eng {
class Object;
class Runtime;
}  // namespace eng

namespace plat {

/// The ad-mediation service: every format the game asks for, by placement index, filled with our own
/// house ads (see `HouseAds`) from the placements of its `AdConfig`.
///
/// Every call is recorded in order with its arguments and reported to `called()` (the trace's `ad`
/// record) before it acts, including calls that then fail. A request for a placement that is not
/// configured in that format is a no-fill: one warning line, nothing shown. While the hide-all-ads
/// setting is on, requests are recorded and nothing is shown.
///
/// Rewarded videos are ready for every configured rewarded placement once the service is initialised
/// (as mediation services cache them), or after `loadRewardedVideo`; showing one uses it up, and closing
/// it loads the next.
class AdsMediation {
public:
    /// Seconds of real time before a full-screen ad can be closed.
    static constexpr float kInterstitialCloseDelay = 2;
    static constexpr float kRewardedCloseDelay = 5;

    AdsMediation(eng::Runtime& runtime, AdConfig config);

    /// Makes the run's service from the packaged placements file, with the app's package name in its
    /// links; the runtime needs device services.
    static AdsMediation& install(eng::Runtime& runtime);
    AdsMediation(const AdsMediation&) = delete;
    AdsMediation& operator=(const AdsMediation&) = delete;

    /// Called by the game's facade when it starts, with the user's consent to personalised ads.
    void initialize(bool consent);
    void hideBanner();
    /// Replaces the banner on screen with the banner of `index`.
    void showBanner(int index);
    void showInterstitial(int index);
    /// Native content laid out on `panel` (a scene object of the active scene's canvas).
    void showNativeAd(eng::Object* panel, int index);
    void hideNativeAd(int index);
    /// An icon ad placed on `object`.
    void showIconAd(eng::Object* object, int index);
    void removeIconAd(eng::Object* object, int index);
    void showRewardedVideo(int index);
    void loadRewardedVideo(int index);
    bool isRewardedVideoAvailable(int index);
    /// The setting that hides all ads (the player bought them away, or the file says so).
    bool isHideAds();
    /// The store link of the publisher's other apps, and of this app's rating page.
    std::string moreAppsLink();
    std::string rateUsLink();

    /// Switches all ads off or on; switched off, house ads on screen are taken away. Not a call of the
    /// game's: the settings file, tests and the headless driver use it, and it is not recorded.
    void setHideAds(bool hide);

    /// From now on every call (or only calls of `only`) throws std::runtime_error with `message`, after
    /// being recorded, and does nothing else. For the facade's catch-alls.
    void setFailure(std::string message, std::optional<AdCall> only = std::nullopt);
    void clearFailure() { failure_.reset(); }

    /// Every call made, in order.
    const std::vector<AdCallRecord>& calls() const { return calls_; }
    eng::Signal<AdCallRecord>& called() { return called_; }
    /// The consent handed to the last `initialize`; nothing before the first.
    std::optional<bool> consent() const { return consent_; }
    const AdConfig& config() const { return config_; }
    const HouseAds& houseAds() const { return houseAds_; }

private:
    struct Failure {
        std::string message;
        std::optional<AdCall> only;
    };

    /// Records and reports a call, then throws if it is to fail.
    void record(AdCall call, std::optional<int> index = std::nullopt, const eng::Object* object = nullptr,
                std::optional<bool> consent = std::nullopt);
    /// The placement that fills `kind` at `index`; null with a warning line for a no-fill.
    const AdPlacement* fill(int index, AdKind kind);
    /// A native or icon request without the object to put it on: a logged refusal.
    bool hasHost(const eng::Object* object, AdCall call);
    void preloadRewarded();

    eng::Runtime& runtime_;
    AdConfig config_;
    HouseAds houseAds_;
    std::optional<bool> consent_;
    std::set<int> readyRewarded_;
    std::optional<Failure> failure_;
    std::vector<AdCallRecord> calls_;
    eng::Signal<AdCallRecord> called_;
    eng::Connection rewardedClosed_;
};

}  // namespace plat
